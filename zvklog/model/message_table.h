#pragma once
#include <array>
#include <cstddef>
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

// The operator's 25 CW messages, slot n at index n - 1; all empty until
// "Texts.lst" is loaded.
struct MessageTable {
  std::array<std::string, kMessageCount> Slots;
};

}  // namespace zvk
