#pragma once
// The status area of the operating screen, right of the function-key bar.
#include "zvklog/model/run_state.h"

namespace zvk {

// Clears the status area (columns 60 to 80 of rows 21 and 22) to black in CW
// and blue in SSB, then sets the entry line's background again.
void ClearStatusArea(RunState& st, int mode);

}  // namespace zvk
