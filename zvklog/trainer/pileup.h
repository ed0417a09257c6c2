#pragma once
// The trainer on a simulated band: after a CQ several stations call at once,
// each at its own pitch, speed, strength and delay; the typed call picks the
// ones it matches; the station worked answers by the replies' table; lids
// call out of turn, send a wrong or repeated number or need the exchange
// twice; those not worked call again or leave, and call right after a TU.
// All of them sound only on the speaker, as voices of the band.
#include "platform/platform.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The trainer's turn on the simulated band; true when anybody sent.
bool PileupTurn(RunState& st);

// The band of the settings as the speaker renders it, seeded by the run.
platform::BandConditions BandOf(RunState& st);
// Hands the speaker the band once, and again after the settings changed.
void GiveBand(RunState& st);

}  // namespace zvk
