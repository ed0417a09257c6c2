#include "cabadif/cabrillo_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "cabadif/short_copy.h"
#include "common/key.h"

namespace zvk::cabadif {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
// Every character as the parser reads it: tabs and the marks some loggers
// put beside a QSO read as blanks. A table, so that the loop over the line
// has no branch to mispredict.
constexpr std::array<char, 256> kMarksAsBlanks = [] {
  std::array<char, 256> chars{};
  for (int c = 0; c < 256; ++c) chars[c] = static_cast<char>(c == '\t' || c == '*' || c == '>' ? ' ' : c);
  return chars;
}();
char MarkAsBlank(char c) { return kMarksAsBlanks[static_cast<std::uint8_t>(c)]; }
bool StartsWithDigit(std::string_view s) { return !s.empty() && IsDigit(s.front()); }
char UpCaseChar(char c) { return static_cast<char>(UpCase(static_cast<std::uint8_t>(c))); }

// Where the first blank from `from` stands, or the end of the line: a loop
// of its own, as fields are a few characters long.
std::size_t BlankOrEnd(std::string_view line, std::size_t from = 0) {
  while (from < line.size() && line[from] != ' ') ++from;
  return from;
}

// The text from the start of the line up to the first blank.
std::string_view TakeField(std::string_view line) { return line.substr(0, BlankOrEnd(line)); }

// DropField on a view of the line: the parser moves through the line
// without copying it.
void DropFieldOf(std::string_view& line) {
  std::size_t at = BlankOrEnd(line);
  while (at < line.size() && line[at] == ' ') ++at;
  line.remove_prefix(at);
}

// A field the parser builds rather than finds in the line: at most N
// characters in place, so that parsing allocates nothing.
template <std::size_t N>
class ShortText {
 public:
  // s cut to N characters; every character through transform.
  template <typename Transform>
  void Assign(std::string_view s, Transform transform) {
    size_ = std::min(s.size(), N);
    for (std::size_t i = 0; i < size_; ++i) data_[i] = transform(s[i]);
  }
  void Assign(std::string_view s) {
    Assign(s, [](char c) { return c; });
  }
  // Keeps only the characters that pass.
  template <typename Keep>
  void Filter(Keep keep) {
    size_ = static_cast<std::size_t>(std::copy_if(data_.begin(), data_.begin() + size_, data_.begin(), keep) -
                                     data_.begin());
  }
  // Zeros in front up to width characters (width at most N).
  void ZeroPadTo(std::size_t width) {
    if (size_ >= width) return;
    std::size_t pad = width - size_;
    std::memmove(data_.data() + pad, data_.data(), size_);
    std::fill_n(data_.begin(), pad, '0');
    size_ = width;
  }
  void DropFirst() {
    std::memmove(data_.data(), data_.data() + 1, --size_);
  }
  std::string_view View() const { return {data_.data(), size_}; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  char Front() const { return data_[0]; }

 private:
  std::array<char, N> data_;  // only the first size_ are set
  std::size_t size_ = 0;
};

using NumberText = ShortText<7>;

// Serial numbers to three digits: "7" gives "007", "12" "012", "0012" "012".
void ThreeDigits(NumberText& number) {
  if (number.Empty() || !IsDigit(number.Front())) return;
  if (number.Size() < 3) number.ZeroPadTo(3);
  else if (number.Size() == 4 && number.Front() == '0') number.DropFirst();
}

struct ModeEntry {
  std::string_view name;
  std::string_view report;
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

// One QSO as parsed: views into the line and the tables, and the fields
// that parsing builds.
struct ParsedQso {
  std::string_view call, frequency, band, mode, report;
  ShortText<8> date;
  ShortText<4> time;
  NumberText sent, received, qth;

  std::array<std::string_view, 10> InRecordOrder() const {
    return {call, date.View(), time.View(), frequency, band, mode, report, sent.View(), received.View(), qth.View()};
  }
};

// Parses a cleaned QSO line in its own buffer: marks become blanks and the
// reports are taken out.
ParsedQso ParseQso(std::string& line, std::uint16_t record_number) {
  ParsedQso q;
  // Through a pointer of its own: a char written through the string could be
  // its length, and the loop would read that again for every character.
  char* text = line.data();
  for (std::size_t i = 0, n = line.size(); i < n; ++i) text[i] = MarkAsBlank(text[i]);
  std::string_view rest = line;
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));

  q.frequency = TakeField(rest).substr(0, 5);
  q.band = AdifBandName(q.frequency);
  DropFieldOf(rest);

  // The mode decides the report; both reports are taken out of the line, so
  // that the sent and received exchanges stand where the numbers stand. The
  // report is matched as a whole field: "59" must not take the "59" of a
  // serial number 591. Only what follows the frequency moves.
  ModeEntry mode = ModeOf(rest);
  q.mode = mode.name;
  q.report = mode.report;
  for (int i = 0; i < 2; ++i) {
    auto at = FindReportField(rest, mode.report);
    if (at == std::string_view::npos) break;
    std::size_t offset = line.size() - rest.size();
    line.erase(offset + at, 3);
    rest = std::string_view(line).substr(offset);
  }
  DropFieldOf(rest);

  if (StartsWithDigit(rest)) {
    q.date.Assign(TakeField(rest));
    q.date.Filter([](char c) { return IsDigit(c) || IsLetter(c); });
  }
  DropFieldOf(rest);

  if (rest.size() >= 5 && StartsWithDigit(rest)) {
    q.time.Assign(TakeField(rest));
    q.time.ZeroPadTo(4);
  }
  DropFieldOf(rest);  // the time
  DropFieldOf(rest);  // the own call

  std::string_view first = TakeField(rest).substr(0, 15);
  if (LetterDigitChanges(first) >= 2) {
    // A call where the sent number should be: the log has no sent numbers.
    q.call = first;
    char digits[8];
    q.sent.Assign({digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, record_number).ptr - digits)});
  } else {
    q.sent.Assign(first);
    DropFieldOf(rest);
    q.call = TakeField(rest).substr(0, 15);
  }
  ThreeDigits(q.sent);
  DropFieldOf(rest);  // the call

  q.received.Assign(TakeField(rest), UpCaseChar);
  DropFieldOf(rest);
  if (StartsWithDigit(q.received.View())) {
    ThreeDigits(q.received);
  } else {
    q.qth = q.received;  // a member exchange or a QTH stands for both
  }
  if (q.qth.Empty() && rest.size() > 2 && IsLetter(UpCaseChar(rest[0])))
    q.qth.Assign(TakeField(rest), UpCaseChar);
  return q;
}

struct BandPrefix {
  std::string_view prefix;  // two characters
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

// Copies text without its hyphens to `to` and returns the end of the copy.
// A line has few hyphens: the parts between them are copied whole.
char* CopyWithoutHyphens(std::string_view text, char* to) {
  for (std::size_t hyphen; (hyphen = text.find('-')) != std::string_view::npos; text.remove_prefix(hyphen + 1))
    to = std::copy_n(text.data(), hyphen, to);
  return std::copy_n(text.data(), text.size(), to);
}

// Makes every run of blanks in [text, end) one blank, in place; returns the
// new end. Every character is written and the end moves on only past those
// kept, and whether one is kept depends on the text alone, so that the loop
// has neither branches nor a chain from one character to the next.
char* SqueezeBlankRuns(char* text, const char* end) {
  char* kept = text;
  char previous = '\0';
  for (const char* at = text; at < end; ++at) {
    char c = *at;
    *kept = c;
    kept += !((c == ' ') & (previous == ' '));
    previous = c;
  }
  return kept;
}

// The band table by the frequency's first two digits, so that finding a band
// is one look-up. Filled from the end, so that the first match of the list
// is the one that stands.
constexpr std::array<std::string_view, 100> kBandByFirstDigits = [] {
  std::array<std::string_view, 100> bands{};
  for (auto entry = kBandPrefixes.rbegin(); entry != kBandPrefixes.rend(); ++entry)
    bands[(entry->prefix[0] - '0') * 10 + (entry->prefix[1] - '0')] = entry->band;
  return bands;
}();

// The fields in record text order.
template <typename Fields>  // QsoFields or const QsoFields
auto FieldsInOrder(Fields& f) {
  return std::array{&f.call, &f.date,   &f.time, &f.frequency, &f.band,
                    &f.mode, &f.report, &f.sent, &f.received,  &f.qth};
}

// Room for the longest record text: the fields at their limits, a blank each.
constexpr std::size_t kMaxRecordText = 15 + 8 + 4 + 5 + 4 + 7 + 3 + 7 + 7 + 7 + 10;

}  // namespace

void CleanQsoLine(std::string_view line, std::string& cleaned) {
  line.remove_prefix(std::min<std::size_t>(4, line.size()));
  cleaned.resize(line.size() + 1);
  char* end = CopyWithoutHyphens(line, cleaned.data());
  end = SqueezeBlankRuns(cleaned.data(), end);
  *end++ = ' ';
  cleaned.resize(static_cast<std::size_t>(end - cleaned.data()));
}

std::string CleanQsoLine(std::string_view line) {
  std::string cleaned;
  CleanQsoLine(line, cleaned);
  return cleaned;
}

void DropField(std::string& line) {
  std::string_view rest = line;
  DropFieldOf(rest);
  line.erase(0, line.size() - rest.size());
}

std::string_view AdifBandName(std::string_view frequency) {
  frequency = frequency.substr(0, 5);
  // Five characters from "18" are 18 MHz; four are 1.8 MHz.
  if (frequency.size() < 2) return {};
  if (frequency.size() == 5 && frequency[0] == '1' && frequency[1] == '8') return "17m";
  if (!IsDigit(frequency[0]) || !IsDigit(frequency[1])) return {};
  return kBandByFirstDigits[(frequency[0] - '0') * 10 + (frequency[1] - '0')];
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

RecordFieldViews SplitRecordFields(std::string_view text) {
  RecordFieldViews fields;
  std::size_t field = 0, start = 0;
  for (std::size_t i = 0; i < text.size() && field < fields.size(); ++i) {
    if (text[i] != ' ') continue;
    fields[field++] = text.substr(start, i - start);
    start = i + 1;
  }
  // A text cut short ends in a field without its blank.
  if (field < fields.size()) fields[field] = text.substr(start);
  return fields;
}

QsoFields SplitRecordText(std::string_view text) {
  QsoFields f;
  auto views = SplitRecordFields(text);
  auto fields = FieldsInOrder(f);
  for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = views[i];
  return f;
}

RecordFieldViews ParseCabrilloLineInPlace(Conversion& conversion, std::string& line) {
  ParsedQso q = ParseQso(line, conversion.record_count);
  RecordFieldViews parsed = q.InRecordOrder();
  std::array<char, kMaxRecordText> text;
  char* end = text.data();
  for (std::string_view field : parsed) {
    end = CopyShort(end, field);
    *end++ = ' ';
  }
  conversion.records.Append({text.data(), end});
  // The same fields in the stored text: each is followed by its blank.
  std::string_view stored = conversion.records.View(conversion.records.size() - 1);
  RecordFieldViews fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = stored.substr(start, parsed[i].size());
    start += parsed[i].size() + 1;
  }
  return fields;
}

void ParseCabrilloLine(Conversion& conversion, std::string line) { ParseCabrilloLineInPlace(conversion, line); }

}  // namespace zvk::cabadif
