#pragma once
// The 25 CW messages and their file "Texts.lst": loading at start-up,
// saving after the editor, and the text of a slot for the sender.
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/message_table.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The longest line of "Texts.lst" that is looked at; the rest of a longer
// line is skipped.
inline constexpr std::size_t kMessageLineMax = 255;

// The longest text slot n (1 to 25) holds.
std::size_t MessageMax(int slot);
// The text of slot n; empty for a number outside 1 to 25.
const std::string& MessageSlot(const RunState& st, int slot);
// The text of slot n (1 to 25) to change.
std::string& MessageSlotToEdit(RunState& st, int slot);

// Reads "Texts.lst" into the slots at start-up. A file that is not there,
// or not a file that can be read, shows a message box saying which and
// leaves every slot empty; characters of the messages that have no Morse
// are named in a box. Alt+X in a box ends the program.
void LoadMessages(RunState& st);
// The slots a message file of these lines gives: line n is slot n, its
// message the text after the first colon, tabs made blanks, without leading
// blanks, a to z upper-cased, cut to the slot's maximum. Lines past 25 are
// not looked at; a line without a colon leaves its slot empty. Lines that
// are all UTF-8 are read as UTF-8, others as code page 866.
MessageTable MessagesFromLines(const std::vector<std::string>& lines);

// The characters of a slot that are not sent, as the operator is told them.
struct UnsentCharacters {
  std::string slot;                     // "F5", "SF2", "Ins", "+", ...
  std::vector<std::string> characters;  // each once: "%", "U+00C4" where the screen has no glyph
};
// The characters of the slots that are no Morse, macro, speed mark or blank.
std::vector<UnsentCharacters> CharactersWithoutMorse(const MessageTable& table);

// The 29 lines "Texts.lst" is written with, in the form it was read in: a
// slot as it was read from UTF-8 has its text as the file held it.
std::vector<std::string> MessageFileLines(const MessageTable& table);
// Replaces "Texts.lst" by the current slots: the old file or the new one is
// there whole at every instant. A failure is an IoError.
void SaveMessages(RunState& st);

}  // namespace zvk
