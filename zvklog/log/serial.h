#pragma once
// The sent serial number.
#include <string_view>

#include "zvklog/model/exchange.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// Steps the serial number by +1, -1 or 0 and redraws the sent-number field.
// A member's number stays as it is.
void AdvanceSerial(RunState& st, int step);
// The step of a log change (Delete, Undelete, the editor's deletion of the
// newest QSO): none while the station shares one serial sequence, whose
// numbers another position may have sent already.
void StepSerialAfterLogChange(RunState& st, int step);
// Asks for the first serial number at start-up; Alt+X ends the program.
void AskFirstSerial(RunState& st);

}  // namespace zvk
