#pragma once
// The log follows the radio and the radio follows the log, in OPERATING:
// the band and mode follow the VFO; a band or mode the operator chooses
// tunes the radio; the log line carries the radio's frequency; a small
// status on row 1 shows it.
#include <cstdint>
#include <string>

#include "zvklog/model/run_state.h"

namespace zvk {

// The contest band (1 to 6) of a frequency, 0 outside them.
int ContestBandOf(std::int64_t hertz);

// Where the radio goes on a band it has no frequency of yet: the lower edge
// plus 25 kHz in CW, plus 100 kHz in SSB.
std::int64_t BandStartHertz(int band, int mode);

// The message of a bad choice of radio, under the setup lines.
void SetUpRig(RunState& st);

// What the radio's changes changed: the caller shows a new operating mode
// (as Alt+M does) and then the rig status.
struct RigChanges {
  bool taken = false;           // a reading came
  bool operating_mode = false;  // CW or voice became the other operating mode
};

// Takes the radio's changes: a VFO in another contest band changes band as
// Alt+B does (the QSO restarts), CW and voice modes the operating mode.
RigChanges FollowRig(RunState& st);

// After the operator chose a band: the radio to the band's last frequency.
void TuneRigToBand(RunState& st);
// After the operator chose a mode: the radio to it.
void TuneRigToMode(RunState& st);

// The radio's frequency in kHz for the log line while it is on the QSO's
// band; empty otherwise.
std::string RigFrequencyText(const RunState& st);

// The rig status of the operating screen: the frequency in kHz, "OUT" beside
// it outside the contest bands, "RIG?" while the radio does not answer.
void ShowRigStatus(RunState& st);

}  // namespace zvk
