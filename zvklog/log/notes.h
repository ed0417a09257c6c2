#pragma once
// Operator notes (Alt+R) in the .NOT file.
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr std::size_t kNoteMax = 48;

// The note dialog on row 22. A note taken with Enter is appended, with the
// time and the call being worked, to the notes file.
void WriteNote(RunState& st, std::string_view hour, std::string_view minute);

}  // namespace zvk
