#pragma once
// The operating screen: its layout drawn at start, the parts that follow
// CW or SSB, and the status area.
#include "zvklog/model/station.h"

namespace zvk {

void DrawOperatingScreen(Station& st);
// The parts of the screen that follow CW or SSB (mode 1 or 2); restarts the QSO.
void ShowOperatingMode(Station& st, int mode);
// Clears the status area (columns 60 to 80 of rows 21 and 22) to black in CW
// and blue in SSB, then sets the entry line's background again.
void ClearStatusArea(Station& st, int mode);

}  // namespace zvk
