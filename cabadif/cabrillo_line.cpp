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

// Tabs and other control characters, and the marks some loggers put beside
// a QSO, read as blanks: no control character reaches a field.
bool ReadsAsBlank(char c) { return IsControlChar(c) || c == '*' || c == '>'; }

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

// The sent report stands in the field after the own call, the received one
// in the field after the other call: taken out there, and only there, so
// that a serial number equal to the report stays a number.
void DropReport(std::string_view& line, std::string_view report) {
  if (TakeField(line) == report) DropField(line);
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
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  else if (number.size() == 4 && number[0] == '0') number.erase(0, 1);
  return number;
}

std::string DigitsAndLetters(std::string s) {
  std::erase_if(s, [](char c) { return !IsDigit(c) && !IsLetter(c); });
  return s;
}

struct BandPrefix {
  std::string_view prefix;
  const char* band;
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

QsoFields ParseQsoFields(std::string text, std::uint16_t record_number) {
  QsoFields f;
  std::replace_if(text.begin(), text.end(), ReadsAsBlank, ' ');
  text.erase(0, text.find_first_not_of(' '));

  std::string_view line = text;
  f.frequency = Cut(TakeField(line), 5);
  f.band = AdifBandName(f.frequency);
  DropField(line);

  const ModeEntry mode = ModeOf(line);
  f.mode = mode.name;
  f.report = mode.report;
  DropField(line);  // the mode

  if (StartsWithDigit(line)) f.date = DigitsAndLetters(Cut(TakeField(line), 8));
  DropField(line);

  if (line.size() >= 5 && StartsWithDigit(line)) {
    f.time = Cut(TakeField(line), 4);
    f.time.insert(0, 4 - f.time.size(), '0');
  }
  DropField(line);  // the time
  DropField(line);  // the own call
  DropReport(line, mode.report);

  std::string_view first = TakeField(line).substr(0, 15);
  if (LetterDigitChanges(first) >= 2) {
    // A call where the sent number should be: the log has no sent numbers.
    f.call = first;
    f.sent = std::to_string(record_number);
  } else {
    f.sent = Cut(first, 7);
    DropField(line);
    f.call = Cut(TakeField(line), 15);
  }
  f.sent = ThreeDigits(f.sent);
  DropField(line);  // the call
  DropReport(line, mode.report);

  f.received = UpCaseText(Cut(TakeField(line), 7));
  DropField(line);
  if (StartsWithDigit(f.received)) {
    f.received = ThreeDigits(f.received);
  } else {
    f.qth = f.received;  // a member exchange or a QTH stands for both
  }
  if (f.qth.empty() && line.size() > 2 && IsLetter(UpCaseChar(line[0])))
    f.qth = UpCaseText(Cut(TakeField(line), 7));
  return f;
}

}  // namespace

bool IsControlChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

std::string CleanQsoLine(std::string_view line) {
  std::string cleaned(line.substr(std::min<std::size_t>(4, line.size())));
  std::erase(cleaned, '-');
  auto both_blanks = [](char a, char b) { return a == ' ' && b == ' '; };
  cleaned.erase(std::unique(cleaned.begin(), cleaned.end(), both_blanks), cleaned.end());
  cleaned += ' ';
  return cleaned;
}

void DropField(std::string_view& line) {
  auto rest = line.find_first_not_of(' ', line.find(' '));
  line.remove_prefix(rest == std::string_view::npos ? line.size() : rest);
}

std::string AdifBandName(std::string_view frequency) {
  frequency = frequency.substr(0, 5);
  // Five characters from "18" are 18 MHz; four are 1.8 MHz.
  if (frequency.size() == 5 && frequency.starts_with("18")) return "17m";
  for (const auto& entry : kBandPrefixes)
    if (frequency.starts_with(entry.prefix)) return entry.band;
  return {};
}

std::string RecordText(const QsoFields& f) {
  std::string text;
  text.reserve(kMaxRecordText);
  for (const std::string* field : FieldsInOrder(f)) {
    text += *field;
    text += ' ';
  }
  return text;
}

QsoFields SplitRecordText(std::string_view text) {
  QsoFields f;
  for (std::string* field : FieldsInOrder(f)) {
    auto blank = text.find(' ');
    field->assign(text.substr(0, blank));
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return f;
}

void ParseCabrilloLine(Conversion& conversion, std::string_view line) {
  conversion.records.push_back(RecordText(ParseQsoFields(std::string(line), conversion.record_count)));
}

}  // namespace zvk::cabadif
