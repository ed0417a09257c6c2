#include "zvklog/log/edit_line.h"

#include <algorithm>

#include "common/text.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/bands.h"

namespace zvk {
namespace {

// Columns 1 to 12 hold band, mode and time at fixed places: characters
// overwrite, and the cursor passes over the separators after them.
constexpr std::size_t kLastFixedColumn = 12;
constexpr std::size_t kCallColumn = 17;

bool IsSeparator(std::size_t c) { return c == 4 || c == 7 || c == 10; }

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(std::uint8_t ch) { return ch >= 'A' && ch <= 'Z'; }
bool In(std::size_t c, std::size_t first, std::size_t last) { return c >= first && c <= last; }

// Whether column c takes character ch: overwriting it in columns 1 to 12,
// inserted before it from column 13 on.
bool Takes(std::uint8_t ch, std::size_t c, const std::string& line) {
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
  return taken;
}

// The field of a column of a QSO's own line, before any edit moved it.
EditField FieldOfColumn(std::size_t c) {
  if (c <= 3) return EditField::Band;
  if (In(c, 5, 6)) return EditField::Mode;
  if (In(c, 8, kLastFixedColumn)) return EditField::Time;
  if (In(c, kCallColumn, 27)) return EditField::Call;
  if (In(c, 29, 36)) return EditField::Sent;
  if (In(c, 38, kEditLineLength)) return EditField::Received;
  return EditField::None;
}

bool IsBlankAt(const LogEditLine& line, std::size_t i) { return i >= line.text.size() || line.text[i] == ' '; }

// The fields of a line's characters as they stand in its columns.
void FieldsByColumn(LogEditLine& line) {
  line.fields.assign(line.text.size(), EditField::None);
  for (std::size_t i = 0; i < line.text.size(); ++i)
    if (!IsBlankAt(line, i)) line.fields[i] = FieldOfColumn(i + 1);
}

// Columns 1 to 12 never move: a character there belongs to its column's field.
void Overwrite(LogEditLine& line, std::size_t c, char ch) {
  line.text[c - 1] = ch;
  line.fields[c - 1] = ch == ' ' ? EditField::None : FieldOfColumn(c);
}

// The field of the nearest character that is no blank, from index i on in
// the direction step; None at the line's end.
EditField NearestField(const LogEditLine& line, std::size_t i, int step) {
  for (; i < line.text.size(); i += static_cast<std::size_t>(step))
    if (!IsBlankAt(line, i)) return line.fields[i];
  return EditField::None;
}

bool HasField(const LogEditLine& line, EditField field) {
  return std::find(line.fields.begin(), line.fields.end(), field) != line.fields.end();
}

// A character typed between blanks at index i starts the first field that
// was emptied between the fields left and right of it (as a call, sent or
// received exchange typed anew after deleting the old one); where none
// was, it belongs to no field.
EditField FieldStartedAt(const LogEditLine& line, std::size_t i) {
  const EditField left = i > 0 ? NearestField(line, i - 1, -1) : EditField::None;
  const EditField right = NearestField(line, i, +1);
  if (left == EditField::Stray || right == EditField::Stray) return EditField::Stray;
  for (EditField f : {EditField::Call, EditField::Sent, EditField::Received}) {
    const bool between = f > left && (right == EditField::None || f < right);
    if (between && !HasField(line, f)) return f;
  }
  return EditField::Stray;
}

// A character inserted next to a field belongs to it (to the one on its
// left first); one between blanks starts an emptied field, or none.
void InsertAt(LogEditLine& line, std::size_t c, char ch) {
  const std::size_t i = c - 1;
  EditField field = EditField::None;
  if (ch != ' ') {
    if (i > 0 && !IsBlankAt(line, i - 1)) {
      field = line.fields[i - 1];
    } else if (!IsBlankAt(line, i)) {
      field = line.fields[i];
    } else {
      field = FieldStartedAt(line, i);
    }
  }
  line.text.insert(i, 1, ch);
  line.fields.insert(line.fields.begin() + static_cast<std::ptrdiff_t>(i), field);
  if (line.text.size() > kEditLineMax) {
    line.cut_off |= line.text.find_first_not_of(' ', kEditLineMax) != std::string::npos;
    line.text.resize(kEditLineMax);
    line.fields.resize(kEditLineMax);
  }
}

void DeleteAt(LogEditLine& line, std::size_t c) {
  if (c > line.text.size()) return;
  line.text.erase(c - 1, 1);
  line.fields.erase(line.fields.begin() + static_cast<std::ptrdiff_t>(c - 1));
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
void PadToCursorRange(LogEditLine& line) {
  if (line.text.size() < kEditColumnMax) line.text.resize(kEditColumnMax, ' ');
  line.fields.resize(line.text.size(), EditField::None);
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

// Notes the first reason of a refusal.
void Refuse(std::string& refusal, const std::string& reason) {
  if (refusal.empty()) refusal = reason;
}

// Takes a time part when it is valid or unchanged; keeps the old one and
// notes the refusal otherwise.
void TakeTimePart(std::string& part, const std::string& typed, const std::string& old, bool valid,
                  const char* name, std::string& refusal) {
  if (valid || typed == old) {
    part = typed;
  } else {
    part = old;
    Refuse(refusal, std::string(name) + " " + typed + " refused");
  }
}

// The text of each field of the line, found by what its characters belong
// to; or why an edit moved a field into another.
struct LineFields {
  std::optional<std::string> of[static_cast<int>(EditField::Stray) + 1];
  std::string moved;
  const std::optional<std::string>& operator[](EditField f) const { return of[static_cast<int>(f)]; }
};

LineFields FieldsOf(const LogEditLine& line) {
  LineFields result;
  if (line.cut_off) result.moved = "Line too long";
  const std::string& text = line.text;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    const EditField field = line.fields[i];
    bool one_field = true, stray = false;
    for (std::size_t k = i; k < end; ++k) {
      one_field &= line.fields[k] == field;
      stray |= line.fields[k] == EditField::Stray;
    }
    auto& slot = result.of[static_cast<int>(field)];
    if (stray) {
      Refuse(result.moved, "Text between fields");
    } else if (!one_field) {
      Refuse(result.moved, "Fields run together");
    } else if (slot) {
      Refuse(result.moved, "Blank in a field");
    } else {
      slot = text.substr(i, end - i);
    }
    i = end;
  }
  return result;
}

}  // namespace

LogEditLine EditLineOf(const Qso& q) {
  LogEditLine line{Cut(QsoListLine(q), kEditLineLength), {}};
  PadToCursorRange(line);
  FieldsByColumn(line);
  return line;
}

LogEditLine DeletedEditLine() {
  LogEditLine line;
  PadToCursorRange(line);
  return line;
}

bool ApplyEditLineKey(Key key, LogEditLine& line, std::size_t& c) {
  PadToCursorRange(line);
  c = std::clamp<std::size_t>(c, 1, kEditColumnMax);
  bool changed = false;
  if (!key.IsExtended() && key != Key::Backspace) {
    const char ch = static_cast<char>(key.ch);
    if (Takes(key.ch, c, line.text)) {
      if (c <= kLastFixedColumn) {
        Overwrite(line, c, ch);
        // "7" is the one band name of a single digit: typed first, it blanks
        // the rest of the band, which no key of the editor could do.
        if (c == 1 && ch == '7') {
          Overwrite(line, 2, ' ');
          Overwrite(line, 3, ' ');
        }
        do ++c; while (IsSeparator(c));
      } else {
        InsertAt(line, c, ch);
        ++c;
      }
      changed = true;
    } else if (auto moved = MovedColumn(key, c)) {
      c = *moved;
    }
  } else if (key == Key::Backspace && c > kCallColumn) {
    --c;
    DeleteAt(line, c);
    changed = true;
  } else if (key == Key::Del && c >= kCallColumn) {
    DeleteAt(line, c);
    changed = true;
  } else if (key == Key::End) {
    c = kEditColumnMax;
    while (c > 1 && line.text[c - 2] == ' ') --c;
  } else if (auto moved = MovedColumn(key, c)) {
    c = *moved;
  }
  PadToCursorRange(line);
  c = std::clamp<std::size_t>(c, 1, kEditColumnMax);
  return changed;
}

EditedQso TakeEditLineApart(const LogEditLine& line, const Qso& old) {
  const LineFields fields = FieldsOf(line);
  auto text_of = [&](EditField f, std::size_t width) { return Field(fields[f].value_or(""), width); };
  EditedQso edited;
  Qso q = old;
  q.score.reset();
  if (!fields.moved.empty()) {
    // Which text is which field is no longer known: nothing is taken.
    edited.refusal = fields.moved;
    edited.qso = std::move(q);
    return edited;
  }
  const std::string call = text_of(EditField::Call, 11);
  if (call < "1") return edited;

  const std::string band = text_of(EditField::Band, 3);
  if (int b = BandOfName(band)) {
    q.band = b;
  } else {
    Refuse(edited.refusal, "Band " + TrimBlanks(band) + " refused");
  }
  q.mode = text_of(EditField::Mode, 2)[0] == 'C' ? kCw : kSsb;
  std::string time = text_of(EditField::Time, 5);
  Delete(time, 3, 1);  // the colon
  const std::string hour = Copy(time, 1, 2), minute = Copy(time, 3, 2);
  TakeTimePart(q.hour, hour, old.hour, IsTimePart(hour, '2', '3'), "Hour", edited.refusal);
  TakeTimePart(q.minute, minute, old.minute, IsTimePart(minute, '5', '9'), "Minute", edited.refusal);
  q.call = call;
  // A QSO line without a sent exchange would not read back: its fields
  // are found by the blanks between them.
  if (fields[EditField::Sent]) {
    q.sent = text_of(EditField::Sent, 8);
  } else {
    Refuse(edited.refusal, "Empty sent refused");
  }
  std::string received = text_of(EditField::Received, 8);
  std::size_t p = Pos("/", received);
  if (p == 0) p = Pos(" ", received);
  if (p >= 1 && p <= 3) Insert(std::string(4 - p, '0'), received, 1, 8);
  q.received = received;
  edited.qso = std::move(q);
  return edited;
}

}  // namespace zvk
