#pragma once
// The QSO rate and its bars.
#include "zvklog/model/run_state.h"

namespace zvk {

// Clears the ten one-minute counters; no rate column drawn yet.
void ResetRate(RunState& st);
void CountRateQso(RunState& st);
// Called by the clock on each new minute, after it set the bucket index and column.
void UpdateRate(RunState& st);

}  // namespace zvk
