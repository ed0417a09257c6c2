#pragma once
// The clock on the entry line.
#include "zvklog/model/station.h"

namespace zvk {

// One tick of the clock on the entry line.
void UpdateClock(Station& st);

}  // namespace zvk
