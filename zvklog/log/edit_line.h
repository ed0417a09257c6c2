#pragma once
// The line of the log editor: a QSO's list line without its score, edited
// by columns (band 1-3, mode 5-6, hour 8-9, minute 11-12, free text from
// 13, call 17-27, sent 29-36, received 38-45), and taken apart again into
// the QSO. Pure functions of texts.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/key.h"
#include "zvklog/model/qso.h"

namespace zvk {

inline constexpr std::size_t kEditLineLength = 45;  // what the row shows
inline constexpr std::size_t kEditLineMax = 50;     // insertions cut the line to this
inline constexpr std::size_t kEditColumnMax = 46;   // the cursor's last column

// The field a character of the edit line belongs to. Insertions and
// deletions move the fields along the line; what each character belongs
// to tells a changed field from one that an edit moved into another.
enum class EditField : std::uint8_t { None, Band, Mode, Time, Call, Sent, Received, Stray };

// The text of the edit line and, character by character, its fields
// (None for the blanks between them, Stray for what was typed where no
// field was).
struct LogEditLine {
  std::string text;
  std::vector<EditField> fields;
  bool cut_off = false;  // an insertion pushed a character past the line's end
};

// The edit line of a QSO: its list line's first 45 characters.
LogEditLine EditLineOf(const Qso& q);
// The edit line of a QSO marked for deletion (Ctrl+Y): blanks only.
LogEditLine DeletedEditLine();

// Applies one editing key (upper-cased) at cursor column c (1 to 46): the
// characters each column takes, Space, Backspace, Del, Home, End, Left and
// Right. Returns true when the line's text was changed (an insertion,
// overwrite or deletion). Other keys change nothing.
bool ApplyEditLineKey(Key key, LogEditLine& line, std::size_t& c);

// What a changed edit line makes of its QSO.
struct EditedQso {
  // nullopt: the call is empty or begins with "0", "-" or "/", and the
  // QSO is to be deleted.
  std::optional<Qso> qso;
  // Why the edit or a part of it was refused, in a few words; empty when
  // nothing was. A band that is no band's name, an hour above 23, a minute
  // above 59 or an emptied sent exchange keeps the QSO's own; an edit that
  // would move a field into another (a blank inside a field, text between
  // fields, two fields run together, a field pushed off the line's end)
  // keeps the whole QSO as it was.
  std::string refusal;
};
// Takes the line apart into its fields: band, mode, time, call, sent and
// received, the received exchange given leading zeros to three digits
// before its "/" or end (an emptied one is "000"). The date and anything
// refused come from the old QSO; the result has no score.
EditedQso TakeEditLineApart(const LogEditLine& line, const Qso& old);

}  // namespace zvk
