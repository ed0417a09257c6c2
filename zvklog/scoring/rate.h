#pragma once
// The QSO rate and its bars.
#include "zvklog/station.h"

namespace zvk {

void ResetRate(Station& st);

}  // namespace zvk
