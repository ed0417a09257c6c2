#pragma once
// The operator's choice of band: the band field, the QSO restarted on the
// new band, the radio tuned to it.
#include "zvklog/model/run_state.h"

namespace zvk {

enum BandDirection : int { kBandSame = 0, kBandDown = 1, kBandUp = 2 };

// One band down or up (round the ends), or the same band again.
void ChangeBand(RunState& st, BandDirection direction);

}  // namespace zvk
