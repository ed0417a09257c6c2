#pragma once
// The contest date and the QSO times.
#include "platform/platform.h"
#include "zvklog/station.h"

namespace zvk {

// The contest date text "yyyy-mm-dd" of a system date; a year read as 19xx becomes 20xx.
std::string ContestDateText(const platform::UtcDateTime& now);
void ReadSystemDate(Station& st);
void EnterDate(Station& st);
// The time entry of a QSO typed in from a paper log.
void EnterQsoTime(Station& st);

}  // namespace zvk
