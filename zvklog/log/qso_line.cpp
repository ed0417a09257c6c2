/*
 * Converts between a QSO and its fixed-column log line. BuildQsoLine brings each field to its
 * width; ParseQsoLine goes the other way by blank-separated tokens in the same order, and looks at
 * columns only to tell an empty received exchange from the points after it. The band is not
 * written as such but derived again from the frequency text, so the builder uses the QSO's own
 * frequency only if BandFromFrequency gives the same band.
 */
#include "zvklog/log/qso_line.h"

#include <array>
#include <utility>

#include "common/text.h"
#include "zvklog/model/settings.h"

namespace zvk {
namespace {

constexpr std::array<const char*, 7> kFrequencyText{"", " 1800", " 3500", " 7000",
                                                    "14000", "21000", "28000"};

// The last column of the received exchange in a line as it is built.
constexpr std::size_t kReceivedLastColumn = 81;

std::string_view FrequencyText(int band) {
  return band >= 1 && band <= 6 ? kFrequencyText[band] : "     ";
}

bool IsDigits(std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; }

// The frequency text when it is 4 or 5 digits that read back as the band.
std::string FrequencyField(int band, std::string_view frequency) {
  const bool fits = (frequency.size() == 4 || frequency.size() == 5) && IsDigits(frequency);
  // An unknown prefix reads as band 1, so on band 1 a text such as "5000" is kept, while on band 2
  // it gives way to " 3500".
  if (fits && BandFromFrequency(frequency) == band) return PadLeft(frequency, 5);
  return std::string(FrequencyText(band));
}
std::string_view ModeText(int mode) { return mode == kCw ? "CW" : "PH"; }
std::string_view SignalReport(int mode) { return mode == kCw ? "599 " : "59  "; }

bool BeginsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string BuildQsoLine(std::string_view own_call, const Qso& q) {
  const QsoScore score = q.score.value_or(QsoScore{});
  std::string line;
  line.reserve(kQsoLineLength);
  line += "QSO: ";
  line += FrequencyField(q.band, q.frequency);
  line += ' ';
  line += ModeText(q.mode);
  line += ' ';
  line += Field(q.date, 10);
  line += ' ';
  line += Field(q.hour, 2);
  line += Field(q.minute, 2);
  line += ' ';
  line += Field(own_call, 11);
  line += "  ";
  line += SignalReport(q.mode);
  line += Field(q.sent, 8);
  line += ' ';
  line += Field(q.call, 11);
  line += "  ";
  line += SignalReport(q.mode);
  // Fills columns 74 to 81; the end must agree with kReceivedLastColumn, which the read-back uses
  // to notice an empty exchange.
  line += Field(q.received, 8);
  line += "  ";
  line += Field(score.PointsText, 2);
  line += "  ";
  line += Field(score.MultText, 4);
  return line;
}

int BandFromFrequency(std::string_view frequency) {
  static constexpr std::pair<const char*, int> kPrefixes[] = {
      {"18", 1}, {"19", 1}, {"35", 2}, {"36", 2}, {"37", 2}, {"70", 3}, {"71", 3},
      {"72", 3}, {"14", 4}, {"20", 4}, {"21", 5}, {"15", 5}, {"28", 6}, {"10", 6}};
  for (const auto& [prefix, band] : kPrefixes)
    if (BeginsWith(frequency, prefix)) return band;
  return 1;
}

bool IsQsoLine(std::string_view line) { return line.size() > 55 && BeginsWith(line, "QSO:"); }

ParsedQsoLine ParseQsoLine(std::string_view line) {
  ParsedQsoLine q;
  TokenReader tokens(line);
  tokens.Next();  // "QSO:"
  q.frequency = Cut(tokens.Next(), 5);
  q.band = BandFromFrequency(Field(q.frequency, 5));
  q.mode = Copy(tokens.Next(), 1, 1) == "C" ? kCw : kSsb;
  q.date = Field(tokens.Next(), 10);
  std::string time = Field(tokens.Next(), 4);
  q.hour = Copy(time, 1, 2);
  q.minute = Copy(time, 3, 2);
  tokens.Next();  // own call
  tokens.Next();  // sent report
  q.sent = Field(tokens.Next(), 8);
  // A blank and the 11 columns of the call make 12. With less left, q.call is not set and has_call
  // tells the caller so.
  q.has_call = tokens.Remaining() >= 12;
  if (q.has_call) q.call = Field(tokens.Next(), 11);
  tokens.Next();  // received report
  q.received = Cut(tokens.Next(), 8);
  // In a full-length line an empty received exchange leaves its columns
  // blank; the token found past them is the points column, not an exchange.
  if (line.size() >= kQsoLineLength && tokens.Column() > kReceivedLastColumn) q.received.clear();
  std::size_t slash = Pos("/", q.received);
  // Zeros go in front until the slash is fourth: "7/AB" has it at 2, gets two zeros and becomes
  // "007/AB". A slash at 4 or later, or none, leaves the text as it is.
  if (slash >= 1 && slash <= 3) Insert(std::string(4 - slash, '0'), q.received, 1, 8);
  return q;
}

}  // namespace zvk
