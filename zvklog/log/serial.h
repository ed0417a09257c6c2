#pragma once
// The sent serial number.
#include <string_view>

#include "zvklog/model/station.h"

namespace zvk {

// The highest serial number: four digits, the most a sent exchange keeps.
inline constexpr int kMaxSerial = 9999;

// Steps the serial number by +1, -1 or 0 and redraws the sent-number field.
// A member's number stays as it is.
void AdvanceSerial(Station& st, int step);
// Asks for the first serial number at start-up; Alt+X ends the program.
void AskFirstSerial(Station& st);

// The value of a serial text (leading blanks skipped); 0 when it is no whole
// number from 0 to 9999.
int SerialValue(std::string_view text);

}  // namespace zvk
