#pragma once
// The trainer settings window (TRAINING, Alt+G): one row per setting, Up and
// Down to choose, Left and Right (or - and +) to step a value, Space to turn
// a condition on or off, digits and Enter to type a number; a value out of
// range is refused with the "?" alert. Esc or Alt+G closes it and saves the
// settings in ZVK-TRAIN.ini.
#include <string>
#include <vector>

#include "common/key.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The window's rows as shown, the chosen one with its typed digits.
std::vector<std::string> TrainingSettingsRows(const RunState& st);

// One key in the window: false when it closes the window.
bool TrainingSettingsKey(RunState& st, int& chosen, std::string& typed, Key key);

// Shows the window and serves its keys until it is closed; then the new
// settings are saved and take effect from the next station on.
void RunTrainingSettingsWindow(RunState& st);

}  // namespace zvk
