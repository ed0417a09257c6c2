#pragma once
// The existing log's header, read after the Station dialog.
#include "zvklog/model/run_state.h"

namespace zvk {

// After the Station dialog: asks whether to go on when the own call has no
// log, else takes the entrant values from the existing log's header. A log
// that exists but cannot be read ends the program with an IoError, so that
// it is never replaced unread.
void CheckExistingLog(RunState& st);

}  // namespace zvk
