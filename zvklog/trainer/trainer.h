#pragma once
// The contest trainer's simulated stations.
#include "zvklog/station.h"

namespace zvk {

// The simulated station answers the current TrainerCue; true when it transmitted.
bool TrainerTurn(Station& st);

}  // namespace zvk
