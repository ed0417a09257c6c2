#pragma once
// The "?" alert of the error boxes: Morse "?" on the speaker.
#include "zvklog/model/run_state.h"

namespace zvk {

// Sounds "?" at 540 Hz; with wait_for_key it then reads one key, and Alt+X
// clears the screen and ends the program with exit code 0.
void SoundQueryAlert(RunState& st, bool wait_for_key);

}  // namespace zvk
