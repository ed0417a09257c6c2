/*
 * Defines ReadSystemDate and EnterDate with empty bodies, so the Station stays unchanged.
 */
#include "zvklog/startup/date_time_entry.h"

namespace zvk {

void ReadSystemDate(Station& st) {}
void EnterDate(Station& st) {}

}  // namespace zvk
