#pragma once
// The operating screen: its layout drawn at start, the parts that follow
// CW or SSB, and the status area.
#include "zvklog/model/run_state.h"

namespace zvk {

void DrawOperatingScreen(RunState& st);
// The operating screen again after a window over it (the trainer's), with
// its recent QSOs and score; the stations' speed stays as it was.
void RedrawOperatingScreen(RunState& st);
// The parts of the screen that follow CW or SSB (mode 1 or 2); restarts the QSO.
void ShowOperatingMode(RunState& st, int mode);

}  // namespace zvk
