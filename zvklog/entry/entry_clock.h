#pragma once
// The clock on the entry line.
#include "zvklog/model/run_state.h"

namespace zvk {

// One tick of the clock on the entry line.
void UpdateClock(RunState& st);

}  // namespace zvk
