#pragma once
// The trainer's settings for the run, its seeded generator and the timed
// run: started by the first CQ, ended by its clock with the results screen
// and a line in the training history.
#include <cstdint>
#include <string>

#include "zvklog/model/run_state.h"
#include "zvklog/model/training_history.h"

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

// The first CQ of a run with a run time starts its clock: the run is seeded
// anew, so a set seed repeats the whole run.
void StartTimedRunIfDue(RunState& st);
// Whether a timed run has used up its time.
bool TimedRunIsUp(RunState& st);
// While a QSO is stored: the log check of it against what the station
// really sent, for the run's verified score.
void CheckLoggedQso(RunState& st);
// True once the run time is up: the run stops, its line goes to the
// training history and the results screen is shown until a key.
bool EndTimedRunIfDue(RunState& st);

// The figures of a run from its checked QSOs and the log.
TrainingRun RunFigures(const RunState& st);

}  // namespace zvk
