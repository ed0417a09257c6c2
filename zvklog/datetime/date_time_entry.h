#pragma once
// The contest date: read from the system clock, or typed in WRITELOG.
#include "platform/platform.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The contest date text "yyyy-mm-dd" of a system date; a year read as 19xx becomes 20xx.
std::string ContestDateText(const platform::UtcDateTime& now);
void ReadSystemDate(RunState& st);
// The date entry in the status area: the date's digits are overtyped in
// place, the hyphens skipped; nothing is checked.
void EnterDate(RunState& st);

}  // namespace zvk
