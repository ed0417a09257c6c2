#pragma once
// The trainer's settings for the run, its seeded generator and the timed
// run: started by the first CQ, ended by its clock with the results screen
// and a line in the training history.
#include <cstdint>
#include <string>

#include "zvklog/model/run_state.h"

namespace zvk {

// Reads ZVK-TRAIN.ini; what was wrong with it is shown under the setup rows
// with the "?" alert, and the run goes on with the defaults for it.
void LoadTrainingSettings(RunState& st);
// Saves them; a notice when the file could not be written.
std::string SaveTrainingSettings(RunState& st);

// A draw 0 to range-1 for the trainer: from the run's seeded generator when
// a seed is set or the band is simulated, else from the program's own.
std::uint32_t TrainerDraw(RunState& st, std::uint32_t range);
// A uniform number in [0, 1) from the same source.
double TrainerUniform(RunState& st);

}  // namespace zvk
