#pragma once
// The results screen of a timed run: QSOs, claimed and verified score, the
// busted QSOs, the rate and the best ten minutes, beside the last runs of
// the training history. Shown until a key.
#include <string>
#include <vector>

#include "zvklog/model/run_state.h"
#include "zvklog/model/training_history.h"

namespace zvk {

// The figures' rows as the window shows them.
std::vector<std::string> ResultLines(const TrainingRun& run);
// A run of the history in one row.
std::string LastRunLine(const TrainingRun& run);

void ShowTrainingResults(RunState& st, const TrainingRun& run, const std::vector<TrainingRun>& earlier,
                         const std::string& notice);

}  // namespace zvk
