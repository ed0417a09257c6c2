#pragma once
// Storing the QSO the operator logged.
#include "zvklog/model/run_state.h"

namespace zvk {

// Normalises, scores and stores the logged QSO of the working fields: the
// line is on disk (appended and synced) before this returns, then the
// record is added to the in-memory log. A failed write ends the program
// with an IoError and leaves the log as it was before.
void StoreQso(RunState& st);

}  // namespace zvk
