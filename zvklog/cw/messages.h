#pragma once
// The 25 CW messages and their file "Texts.lst": loading at start-up,
// saving after the editor, and the text of a slot for the sender.
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/message_table.h"
#include "zvklog/model/station.h"

namespace zvk {

// The longest line of "Texts.lst" that is looked at; the rest of a longer
// line is skipped.
inline constexpr std::size_t kMessageLineMax = 255;

// The longest text slot n (1 to 25) holds.
std::size_t MessageMax(int slot);
// The text of slot n; empty for a number outside 1 to 25.
const std::string& MessageSlot(const Station& st, int slot);
// The text of slot n (1 to 25) to change.
std::string& MessageSlotToEdit(Station& st, int slot);

// Reads "Texts.lst" into the slots at start-up. A missing file shows a
// message box and leaves every slot empty (Alt+X there ends the program).
void LoadMessages(Station& st);
// The slots a message file of these lines gives: line n is slot n, its
// message the text after the first colon without leading blanks, cut to the
// slot's maximum. Lines past 25 are not looked at; a line without a colon
// leaves its slot empty.
MessageTable MessagesFromLines(const std::vector<std::string>& lines);

// The 29 lines "Texts.lst" is written with.
std::vector<std::string> MessageFileLines(const MessageTable& table);
// Replaces "Texts.lst" by the current slots: the old file or the new one is
// there whole at every instant.
void SaveMessages(Station& st);

}  // namespace zvk
