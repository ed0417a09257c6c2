#include "zvklog/log/edit_line.h"

#include <algorithm>

#include "common/text.h"
#include "screen/line_editor.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/bands.h"

namespace zvk {
namespace {

// Columns 1 to 12 hold band, mode and time at fixed places: characters
// overwrite, and the cursor passes over the separators after them.
constexpr std::size_t kLastFixedColumn = 12;
constexpr std::size_t kCallColumn = 17;

bool IsSeparator(std::size_t c) { return c == 4 || c == 7 || c == 10; }

const screen::LineRules& FixedColumns() {
  static const screen::LineRules rules{.max_length = kEditLineMax,
                                       .overwrite = true,
                                       .esc_clears = false,
                                       .accepts = [](std::uint8_t, std::size_t) { return true; },
                                       .skipped = IsSeparator};
  return rules;
}

// From column 13 on, characters are inserted and the line is cut to its maximum.
const screen::LineRules& FreeColumns() {
  static const screen::LineRules rules{.max_length = kEditLineMax,
                                       .esc_clears = false,
                                       .accepts = [](std::uint8_t, std::size_t) { return true; },
                                       .skipped = {}};
  return rules;
}

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(std::uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }
bool In(std::size_t c, std::size_t first, std::size_t last) { return c >= first && c <= last; }

// Which rules take character ch at column c; none when the column refuses it.
const screen::LineRules* RulesFor(std::uint8_t ch, std::size_t c, const std::string& line) {
  const bool fixed = c <= kLastFixedColumn;
  bool taken = false;
  if (IsDigit(ch)) {
    taken = fixed ? (c <= 3 || c == 8 || c == 9 || c == 11 || c == 12) : c <= kEditLineLength;
  } else if (ch == '.') {
    taken = c == 2;
  } else if (IsLetter(ch)) {
    const bool mode_letter = ch == 'B' || ch == 'C' || ch == 'H' || ch == 'P' || ch == 'S' || ch == 'W';
    taken = (mode_letter && (c == 5 || c == 6)) || In(c, 17, 28) ||
            ((ch == 'Z' || ch == 'V' || ch == 'K') && In(c, 29, kEditLineLength));
  } else if (ch == '/') {
    taken = In(c, 18, 27);
  } else if (ch == '-') {
    taken = In(c, 28, kEditLineLength);
  } else if (ch == '?') {
    taken = In(c, 13, kEditLineLength) && line[c - 2] != ' ';
  } else if (ch == ' ') {
    taken = In(c, 18, kEditLineLength);
  }
  if (!taken) return nullptr;
  return fixed ? &FixedColumns() : &FreeColumns();
}

// Space, Backspace, Left and Right where they only move the cursor.
std::optional<std::size_t> MovedColumn(Key key, std::size_t c) {
  if (key == Key::Space) {
    if (c == 3 || c == 6 || c == 9) return c + 2;
    if (c <= 11 || c == kCallColumn) return c + 1;
    if (In(c, 12, 16)) return kCallColumn;
  } else if (key == Key::Backspace) {
    if (c == 1) return c;
    if (c == 5 || c == 8 || c == 11) return c - 2;
    if (c <= 16) return c - 1;
    if (c == kCallColumn) return kLastFixedColumn;
  } else if (key == Key::Left) {
    if (c == 1) return c;
    if (c == 5 || c == 8 || c == 11) return c - 2;
    if (In(c, 13, kCallColumn)) return kLastFixedColumn;
    return c - 1;
  } else if (key == Key::Right) {
    if (c == 3 || c == 6 || c == 9) return c + 2;
    if (In(c, 12, 16)) return kCallColumn;
    return c <= kEditLineLength ? c + 1 : c;
  } else if (key == Key::Home) {
    return 1;
  }
  return std::nullopt;
}

// The cursor always stands on a character of the line: it is kept padded
// with blanks, which the taking apart ignores.
void PadToCursorRange(std::string& line) {
  if (line.size() < kEditColumnMax) line.resize(kEditColumnMax, ' ');
}

// The band whose score-table name the text is; 0 for none.
int BandOfName(const std::string& band) {
  for (int b = 1; b <= kBandCount; ++b)
    if (band == kBandTableName[b]) return b;
  return 0;
}

bool IsTimePart(const std::string& part, char highest_first, char highest_second) {
  if (part.size() != 2 || !IsDigit(part[0]) || !IsDigit(part[1])) return false;
  return part[0] < highest_first || (part[0] == highest_first && part[1] <= highest_second);
}

// Takes a time part when it is valid or unchanged; keeps the old one and
// notes the refusal otherwise.
void TakeTimePart(std::string& part, const std::string& typed, const std::string& old,
                  bool valid, bool& refused) {
  if (valid || typed == old) {
    part = typed;
  } else {
    part = old;
    refused = true;
  }
}

}  // namespace

std::string EditLineOf(const Qso& q) {
  std::string line = Cut(QsoListLine(q), kEditLineLength);
  PadToCursorRange(line);
  return line;
}

std::string DeletedEditLine() { return std::string(kEditColumnMax, ' '); }

bool ApplyEditLineKey(Key key, std::string& line, std::size_t& c) {
  PadToCursorRange(line);
  c = std::clamp<std::size_t>(c, 1, kEditColumnMax);
  bool changed = false;
  if (!key.IsExtended() && key != Key::Backspace) {
    if (const screen::LineRules* rules = RulesFor(key.ch, c, line)) {
      // "7" is the one band name of a single digit: typed first, it blanks
      // the rest of the band, which no key of the editor could do.
      const bool seven_mhz = c == 1 && key.ch == '7';
      screen::ApplyLineKey(*rules, key, line, c);
      if (seven_mhz) line.replace(1, 2, "  ");
      changed = true;
    } else if (auto moved = MovedColumn(key, c)) {
      c = *moved;
    }
  } else if ((key == Key::Backspace && c > kCallColumn) || (key == Key::Del && c >= kCallColumn)) {
    screen::ApplyLineKey(FreeColumns(), key, line, c);
    changed = true;
  } else if (key == Key::End) {
    c = kEditColumnMax;
    while (c > 1 && line[c - 2] == ' ') --c;
  } else if (auto moved = MovedColumn(key, c)) {
    c = *moved;
  }
  PadToCursorRange(line);
  c = std::clamp<std::size_t>(c, 1, kEditColumnMax);
  return changed;
}

EditedQso TakeEditLineApart(const std::string& line, const Qso& old) {
  const std::string padded = Cut(line + std::string(52, ' '), kEditLineMax);
  TokenReader tokens(padded);
  const std::string band = Field(tokens.Next(), 3);
  const std::string mode = Field(tokens.Next(), 2);
  std::string time = Field(tokens.Next(), 5);
  Delete(time, 3, 1);  // the colon
  const std::string call = Field(tokens.Next(), 11);
  const std::string sent = Field(tokens.Next(), 8);
  std::string received = Field(tokens.Next(), 8);

  std::size_t p = Pos("/", received);
  if (p == 0) p = Pos(" ", received);
  if (p >= 1 && p <= 3) Insert(std::string(4 - p, '0'), received, 1, 8);

  EditedQso edited;
  if (call < "1") return edited;
  Qso q = old;
  q.score.reset();
  if (int b = BandOfName(band)) {
    q.band = b;
  } else {
    edited.refused = true;
  }
  q.mode = mode[0] == 'C' ? kCw : kSsb;
  const std::string hour = Copy(time, 1, 2), minute = Copy(time, 3, 2);
  TakeTimePart(q.hour, hour, old.hour, IsTimePart(hour, '2', '3'), edited.refused);
  TakeTimePart(q.minute, minute, old.minute, IsTimePart(minute, '5', '9'), edited.refused);
  q.call = call;
  // A QSO line without a sent exchange would not read back: its fields
  // are found by the blanks between them.
  if (TrimBlanks(sent).empty()) {
    edited.refused = true;
  } else {
    q.sent = sent;
  }
  q.received = received;
  edited.qso = std::move(q);
  return edited;
}

}  // namespace zvk
