#pragma once
// The per-QSO cycle and the keyboard loop.
#include "zvklog/station.h"

namespace zvk {

void RunQsoCycle(Station& st);

}  // namespace zvk
