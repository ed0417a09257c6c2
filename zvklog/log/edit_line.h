#pragma once
// The line of the log editor: a QSO's list line without its score, edited
// by columns (band 1-3, mode 5-6, hour 8-9, minute 11-12, free text from
// 13, call 17-27, sent 29-36, received 38-45), and taken apart again into
// the QSO. Pure functions of texts.
#include <cstddef>
#include <optional>
#include <string>

#include "common/key.h"
#include "zvklog/model/qso.h"

namespace zvk {

inline constexpr std::size_t kEditLineLength = 45;  // what the row shows
inline constexpr std::size_t kEditLineMax = 50;     // insertions cut the line to this
inline constexpr std::size_t kEditColumnMax = 46;   // the cursor's last column

// The edit line of a QSO: its list line's first 45 characters.
std::string EditLineOf(const Qso& q);
// The edit line of a QSO marked for deletion (Ctrl+Y): blanks only.
std::string DeletedEditLine();

// Applies one editing key (upper-cased) at cursor column c (1 to 46): the
// characters each column takes, Space, Backspace, Del, Home, End, Left and
// Right. Returns true when the line's text was changed (an insertion,
// overwrite or deletion). Other keys change nothing.
bool ApplyEditLineKey(Key key, std::string& line, std::size_t& c);

// What a changed edit line makes of its QSO.
struct EditedQso {
  // nullopt: the call is empty or begins with "0", "-" or "/", and the
  // QSO is to be deleted.
  std::optional<Qso> qso;
  // A band that is no band's name, an hour above 23 or a minute above 59,
  // or an empty sent exchange was refused: the QSO kept its own.
  bool refused = false;
};
// Takes the line apart by the token rule (fields found by the blanks
// between them): band, mode, time, call, sent and received, the received
// exchange given leading zeros to three digits before its "/" or end. The
// date and anything refused come from the old QSO; the result has no score.
EditedQso TakeEditLineApart(const std::string& line, const Qso& old);

}  // namespace zvk
