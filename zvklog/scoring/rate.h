#pragma once
// The QSO rate and its bars.
#include "zvklog/model/station.h"

namespace zvk {

// Clears the ten one-minute counters; no rate column drawn yet.
void ResetRate(Station& st);
void CountRateQso(Station& st);
// Called by the clock on each new minute, after it set the bucket index and column.
void UpdateRate(Station& st);

}  // namespace zvk
