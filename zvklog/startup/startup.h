#pragma once
// Program entry of zvklog: the start-up order, the memory check and the
// hand-over to the per-QSO cycle.
#include "zvklog/model/run_state.h"

namespace zvk {

// Runs the program on a set-up platform; ends only by throwing ProgramExit
// or IoError.
[[noreturn]] void RunZvklog(RunState& st);

void RunStartup(RunState& st);
void CheckMemory(RunState& st);
// The settings, the setup dialogs, the existing log read back into a new
// one, the summary header, the first serial and the keying port.
void SetUpStation(RunState& st);
void OpenMistakesList(RunState& st);

}  // namespace zvk
