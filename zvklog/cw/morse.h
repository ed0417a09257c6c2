#pragma once
// The Morse table, the timing calibration and the sender.
#include "zvklog/station.h"

namespace zvk {

void InitMorseTable(Station& st);
void CalibrateTiming(Station& st);

}  // namespace zvk
