#include "cabadif/cabrillo_line.h"

#include <algorithm>
#include <array>

#include "common/key.h"
#include "common/text.h"

namespace zvk::cabadif {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool StartsWithDigit(std::string_view s) { return !s.empty() && IsDigit(s.front()); }
char UpCaseChar(char c) { return static_cast<char>(UpCase(static_cast<std::uint8_t>(c))); }

// The text from the start of the line up to the first blank.
std::string_view TakeField(std::string_view line) { return line.substr(0, line.find(' ')); }

// DropField on a view of the line: the parser moves through the line
// without copying it.
void DropFieldOf(std::string_view& line) {
  auto blank = line.find(' ');
  if (blank != std::string_view::npos) blank = line.find_first_not_of(' ', blank);
  line.remove_prefix(blank == std::string_view::npos ? line.size() : blank);
}

struct ModeEntry {
  const char* name;
  const char* report;
};

// By the first character of the mode field.
ModeEntry ModeOf(std::string_view line) {
  char first = line.empty() ? '\0' : UpCaseChar(line[0]);
  switch (first) {
    case 'C': return {"CW", "599"};
    case 'P':
    case 'S': return {"SSB", "59"};
    case 'R': return {"RTTY", "599"};
    default: return {"UNKNOWN", "599"};
  }
}

// Where the report stands in the line as a field of its own (a blank
// before it and one after it), or npos.
std::size_t FindReportField(std::string_view line, std::string_view report) {
  for (auto at = line.find(report[0], 1); at != std::string_view::npos; at = line.find(report[0], at + 1)) {
    if (line[at - 1] == ' ' && line.substr(at, report.size()) == report &&
        at + report.size() < line.size() && line[at + report.size()] == ' ')
      return at;
  }
  return std::string_view::npos;
}

// Places where a digit meets a letter or a letter a digit: a call has two
// or more ("DL1ABC"), a number or a member exchange ("ZVK123") fewer.
int LetterDigitChanges(std::string_view s) {
  int changes = 0;
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((IsDigit(s[i - 1]) && IsLetter(s[i])) || (IsLetter(s[i - 1]) && IsDigit(s[i]))) ++changes;
  return changes;
}

// Serial numbers to three digits: "7" gives "007", "12" "012", "0012" "012".
std::string ThreeDigits(std::string number) {
  if (!StartsWithDigit(number)) return number;
  if (number.size() == 1) number.insert(0, "00");
  else if (number.size() == 2) number.insert(0, "0");
  else if (number.size() == 4 && number[0] == '0') number.erase(0, 1);
  return number;
}

std::string DigitsAndLetters(std::string s) {
  std::erase_if(s, [](char c) { return !IsDigit(c) && !IsLetter(c); });
  return s;
}

struct BandPrefix {
  std::string_view prefix;
  std::string_view band;
};
// Searched in this order; the first match counts.
constexpr std::array<BandPrefix, 22> kBandPrefixes{{
    {"10", "30m"},  {"13", "20m"},  {"14", "20m"},  {"18", "160m"}, {"19", "160m"},
    {"20", "15m"},  {"21", "15m"},  {"24", "12m"},  {"25", "12m"},  {"27", "10m"},
    {"28", "10m"},  {"29", "10m"},  {"34", "80m"},  {"35", "80m"},  {"36", "80m"},
    {"37", "80m"},  {"38", "80m"},  {"69", "40m"},  {"70", "40m"},  {"71", "40m"},
    {"72", "40m"},  {"73", "40m"},
}};

// The fields in record text order.
template <typename Fields>  // QsoFields or const QsoFields
auto FieldsInOrder(Fields& f) {
  return std::array{&f.call, &f.date,   &f.time, &f.frequency, &f.band,
                    &f.mode, &f.report, &f.sent, &f.received,  &f.qth};
}

}  // namespace

std::string CleanQsoLine(std::string_view line) {
  line.remove_prefix(std::min<std::size_t>(4, line.size()));
  std::string cleaned(line.size() + 1, ' ');
  std::size_t n = 0;
  char previous = '\0';
  for (char c : line) {
    if (c == '-' || (c == ' ' && previous == ' ')) continue;
    cleaned[n++] = c;
    previous = c;
  }
  cleaned[n++] = ' ';
  cleaned.resize(n);
  return cleaned;
}

void DropField(std::string& line) {
  std::string_view rest = line;
  DropFieldOf(rest);
  line.erase(0, line.size() - rest.size());
}

std::string AdifBandName(std::string_view frequency) {
  frequency = frequency.substr(0, 5);
  // Five characters from "18" are 18 MHz; four are 1.8 MHz.
  if (frequency.size() == 5 && frequency.starts_with("18")) return "17m";
  for (const auto& entry : kBandPrefixes)
    if (frequency.starts_with(entry.prefix)) return std::string(entry.band);
  return {};
}

QsoFields ParseQsoFields(std::string line, std::uint16_t record_number) {
  QsoFields f;
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\t' || c == '*' || c == '>'; },
                  ' ');
  std::string_view rest = line;
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));

  f.frequency = Cut(TakeField(rest), 5);
  f.band = AdifBandName(f.frequency);
  DropFieldOf(rest);

  // The mode decides the report; both reports are taken out of the line, so
  // that the sent and received exchanges stand where the numbers stand. The
  // report is matched as a whole field: "59" must not take the "59" of a
  // serial number 591.
  ModeEntry mode = ModeOf(rest);
  f.mode = mode.name;
  f.report = mode.report;
  for (int i = 0; i < 2; ++i) {
    auto at = FindReportField(rest, mode.report);
    if (at == std::string_view::npos) break;
    std::size_t offset = line.size() - rest.size();
    line.erase(offset + at, 3);
    rest = std::string_view(line).substr(offset);
  }
  DropFieldOf(rest);

  if (StartsWithDigit(rest)) f.date = DigitsAndLetters(Cut(TakeField(rest), 8));
  DropFieldOf(rest);

  if (rest.size() >= 5 && StartsWithDigit(rest)) {
    f.time = Cut(TakeField(rest), 4);
    f.time.insert(0, 4 - f.time.size(), '0');
  }
  DropFieldOf(rest);  // the time
  DropFieldOf(rest);  // the own call

  std::string first = Cut(TakeField(rest), 15);
  if (LetterDigitChanges(first) >= 2) {
    // A call where the sent number should be: the log has no sent numbers.
    f.call = first;
    f.sent = std::to_string(record_number);
  } else {
    f.sent = Cut(first, 7);
    DropFieldOf(rest);
    f.call = Cut(TakeField(rest), 15);
  }
  f.sent = ThreeDigits(f.sent);
  DropFieldOf(rest);  // the call

  f.received = UpCaseText(Cut(TakeField(rest), 7));
  DropFieldOf(rest);
  if (StartsWithDigit(f.received)) {
    f.received = ThreeDigits(f.received);
  } else {
    f.qth = f.received;  // a member exchange or a QTH stands for both
  }
  if (f.qth.empty() && rest.size() > 2 && IsLetter(UpCaseChar(rest[0])))
    f.qth = UpCaseText(Cut(TakeField(rest), 7));
  return f;
}

std::string RecordText(const QsoFields& f) {
  std::string text;
  text.reserve(78);
  for (const std::string* field : FieldsInOrder(f)) {
    text += *field;
    text += ' ';
  }
  return text;
}

RecordFieldViews SplitRecordFields(std::string_view text) {
  RecordFieldViews fields;
  for (auto& field : fields) {
    auto blank = text.find(' ');
    field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return fields;
}

QsoFields SplitRecordText(std::string_view text) {
  QsoFields f;
  auto views = SplitRecordFields(text);
  auto fields = FieldsInOrder(f);
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = views[i];
  return f;
}

void ParseCabrilloLine(Conversion& conversion, std::string line) {
  conversion.records.push_back(RecordText(ParseQsoFields(std::move(line), conversion.record_count)));
}

}  // namespace zvk::cabadif
