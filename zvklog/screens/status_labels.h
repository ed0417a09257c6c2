#pragma once
// The keyer's labels: the keyboard style and QUIB's CQ/Search mode in the
// wide key cap, AUTO beside F10, the keyboard mode in the status area.
#include "zvklog/model/run_state.h"

namespace zvk {

void ShowStyleLabel(RunState& st, KeyboardStyle style);
// QUIB only: the CQ/Search mode as it stands.
void ShowCqSearchLabel(RunState& st);
void ShowKeyModeLabel(RunState& st, bool keyboard_on);
// Row 21's half-baud label as the switch writes it, or the row cleared.
void ShowHalfBaudLabel(RunState& st);
// "AUTO", marked while AUTO-CQ runs.
void ShowAutoLabel(RunState& st, bool running);

}  // namespace zvk
