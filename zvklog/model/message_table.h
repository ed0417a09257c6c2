#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zvk {

inline constexpr int kMessageCount = 25;
// Slots 1 to 20 are the function-key messages (F1 to F10, Shift+F1 to
// Shift+F10); 21 to 25 the short ones of Ins, plus, minus, backslash and
// backquote.
inline constexpr int kLastLongMessage = 20;
// The short messages' slots, which are also the requests of their keys.
inline constexpr int kCallAndReportSlot = 21;  // Ins: the call and the report
inline constexpr int kTuAndLogSlot = 22;       // plus: TU, and the QSO is logged
inline constexpr int kTuToSearchSlot = 23;     // minus: TU, and on to search and pounce
inline constexpr int kRepeatSlowerSlot = 24;   // backslash: again, the station slower
inline constexpr int kBackquoteSlot = 25;      // backquote
inline constexpr std::size_t kLongMessageMax = 25;
inline constexpr std::size_t kShortMessageMax = 15;

// How "Texts.lst" is written: as it was read, UTF-8 (a plain ASCII file and
// a new one too) or code page 866 (a file that is no UTF-8).
enum class MessageFileForm { Utf8, CodePage866 };

// What stands in a slot for a character of a UTF-8 file that code page 866
// lacks: a line feed, which no line of the file and no key can bring.
inline constexpr char kLackingCharacter = '\n';

// A slot that holds kLackingCharacter: the characters it stands for, in
// order, and the slot's text as the file held it, written back as long as
// the slot is as it was read.
struct SlotAsInFile {
  std::string slot;
  std::u32string lacking;
  std::string file_text;
};

// The operator's 25 CW messages, slot n at index n - 1; all empty until
// "Texts.lst" is loaded.
struct MessageTable {
  std::array<std::string, kMessageCount> Slots;
  MessageFileForm FileForm = MessageFileForm::Utf8;
  std::array<std::optional<SlotAsInFile>, kMessageCount> AsInFile;
};

}  // namespace zvk
