#pragma once
// Changing logged QSOs: the log editor, Delete QSO and Undelete QSO.
#include "zvklog/model/run_state.h"

namespace zvk {

void EditLog(RunState& st);
void DeleteLastQso(RunState& st);
void UndeleteQso(RunState& st);
// Gives the status line back once a refused edit was said there; called
// with the operator's next key.
void ClearEditRefusal(RunState& st);

}  // namespace zvk
