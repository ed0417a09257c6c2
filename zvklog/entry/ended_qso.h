#pragma once
// A QSO ended by a key that sends its last message (the TU) is set aside as
// it stands while that message goes out: what the operator types meanwhile
// is the next caller's call, in fields of its own. Once the message is out
// the QSO is logged as it was ended, or, when it does not log after all,
// comes back into the fields.
#include "zvklog/model/run_state.h"

namespace zvk {

// Takes the fields as they stand into EndedQso and clears them for the next QSO.
void SetEndedQsoAside(RunState& st);
// Not logged after all: the ended QSO back in the fields, as it was; what
// was typed meanwhile is dropped.
void TakeBackEndedQso(RunState& st);
// Logged: the ended QSO back in the fields for storing, and what was typed
// meanwhile kept in NextQso for the next QSO. Nothing is redrawn: the
// screen goes on showing the next QSO.
void RestoreEndedQsoForStoring(RunState& st);
// At the start of the next QSO: the fields typed while the last QSO's
// message went out, written on the entry line (the typing check is the
// caller's).
void TakeTypedNextQso(RunState& st);

}  // namespace zvk
