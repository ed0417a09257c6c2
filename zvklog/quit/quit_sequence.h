#pragma once
// Quitting: the question, then the settings saved, the score table appended
// to the log and the summary, the closing screen and the end.
#include "zvklog/model/run_state.h"

namespace zvk {

// The quit question; Y runs the quit sequence and ends the program, any
// other key restores the frame line and returns.
void QuitDialog(RunState& st);

}  // namespace zvk
