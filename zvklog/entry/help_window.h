#pragma once
// The help window: 17 lines of the key table at a time, on the right of the
// operating screen.
#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr int kHelpLineCount = 62;
inline constexpr int kHelpPageLines = 17;

const char* HelpLine(int n);  // line 1 to 62
void OpenHelp(RunState& st);
void CloseHelp(RunState& st);
void DrawHelpPage(RunState& st);
// PgUp (-1) and PgDn (+1) while the help window is open.
void PageHelp(RunState& st, int direction);
// The same in the WRITELOG time entry, which pages by 17 lines: PgDn to line
// 18, then 35; PgUp from 35 back to 18, from anywhere else to the first page.
void PageHelpInTimeEntry(RunState& st, int direction);
// The hint in row 1 once the help window or a dupe warning has used the row.
void RestoreHelpHint(RunState& st);

}  // namespace zvk
