#pragma once
// The sent serial number.
#include "zvklog/station.h"

namespace zvk {

// Steps the serial number by +1, -1 or 0 and redraws the sent-number field.
void AdvanceSerial(Station& st, int step);
// Asks for the first serial number at start-up.
void AskFirstSerial(Station& st);

}  // namespace zvk
