#pragma once
// The operating screen, its clock, the typing check and the help window.
#include "zvklog/station.h"

namespace zvk {

inline constexpr int kHelpLineCount = 62;
inline constexpr int kHelpPageLines = 17;

void DrawOperatingScreen(Station& st);
// The parts of the screen that follow CW or SSB (mode 1 or 2); restarts the QSO.
void ShowOperatingMode(Station& st, int mode);
// Clears the status area (columns 60 to 80 of rows 21 and 22) to black in CW
// and blue in SSB, then sets the entry line's background again.
void ClearStatusArea(Station& st, int mode);
// One tick of the clock on the entry line.
void UpdateClock(Station& st);
// Partial matches, known exchange and dupe warning of the typed call.
void CheckTypedCall(Station& st);
// Drops what the typing check found and clears what it showed: the partial
// matches and the dupe warning (unless the help window is open), the needed
// multipliers, the marker, the known exchange and the dupe flag. Leaves
// light grey on blue current.
void ForgetTypedCallLookup(Station& st);
// The earlier QSOs with the typed call (Alt+D).
void ListCallInLog(Station& st);

// The help window with the key table.
const char* HelpLine(int n);  // line 1 to 62
void OpenHelp(Station& st);
void CloseHelp(Station& st);
void DrawHelpPage(Station& st);
// PgUp (-1) and PgDn (+1) while the help window is open.
void PageHelp(Station& st, int direction);
// The same in the WRITELOG time entry, which pages by 17 lines: PgDn to line
// 18, then 35; PgUp from 35 back to 18, from anywhere else to the first page.
void PageHelpInTimeEntry(Station& st, int direction);

}  // namespace zvk
