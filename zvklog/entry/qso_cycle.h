#pragma once
// The per-QSO cycle and the keyboard loop.
#include <string_view>

#include "common/key.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// One QSO from its start to its end (logged, cleared or restarted).
void RunQsoCycle(RunState& st);
void StartQso(RunState& st);
// One pass of the keyboard loop: wait for a key and act on it.
void RunLoopPass(RunState& st);
// The action of one key read by the loop (already upper-cased).
void RunOperatingKey(RunState& st, Key key);
// True when the call has a digit or "?" and a letter.
bool CallIsPlausible(std::string_view call);
// The same for the call field; when it is not, "CALL" shows on the entry line.
bool ConfirmPlausibleCall(RunState& st);
// CW to SSB and back; restarts the QSO.
void ToggleOperatingMode(RunState& st);

}  // namespace zvk
