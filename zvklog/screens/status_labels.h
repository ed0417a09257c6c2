#pragma once
// The keyer's labels: the keyboard style and QUIB's CQ/Search mode in the
// wide key cap, AUTO beside F10, the keyboard mode in the status area.
#include "zvklog/model/station.h"

namespace zvk {

void ShowStyleLabel(Station& st, KeyboardStyle style);
// QUIB only: the CQ/Search mode as it stands.
void ShowCqSearchLabel(Station& st);
void ShowKeyModeLabel(Station& st, bool keyboard_on);
// "AUTO", marked while AUTO-CQ runs.
void ShowAutoLabel(Station& st, bool running);

}  // namespace zvk
