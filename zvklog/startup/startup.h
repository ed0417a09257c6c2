#pragma once
// Program entry of zvklog: the start-up order, the memory check and the
// hand-over to the per-QSO cycle.
#include "zvklog/station.h"

namespace zvk {

// Runs the program on a set-up platform; ends only by throwing ProgramExit
// or IoError.
[[noreturn]] void RunZvklog(Station& st);

void RunStartup(Station& st);
void CheckMemory(Station& st);
void RunSetupSequence(Station& st);
void OpenMistakesList(Station& st);

}  // namespace zvk
