/*
 * Puts the key table, the clock tick and the typing check into the run state.
 */
#include "zvklog/entry/loop_key_service.h"

#include "zvklog/entry/entry_clock.h"
#include "zvklog/entry/key_bindings.h"
#include "zvklog/entry/typing_check.h"

namespace zvk {

void HandOverLoopKeyService(RunState& st) { st.keys = KeyService{&RunKeyAction, &UpdateClock, &CheckTypedCall}; }

}  // namespace zvk
