#pragma once
// The last seven QSOs of the log in their region of the operating screen.
#include "zvklog/model/run_state.h"

namespace zvk {

// The newest QSO on the region's last row, the older ones above it.
void ShowRecentQsos(RunState& st);

}  // namespace zvk
