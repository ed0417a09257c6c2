#pragma once
// The time of a QSO typed in from a paper log (WRITELOG).
#include "zvklog/model/run_state.h"

namespace zvk {

// The time entry on the entry line: the hour starts as the last QSO's, the
// operator types the minute (and the hour when it changed). Minutes that go
// backwards while the hour is untouched move the hour on; an hour that goes
// backwards means a new day and opens the date entry. Band and mode changes
// end it early, leaving the minute as typed so far.
void EnterQsoTime(RunState& st);

}  // namespace zvk
