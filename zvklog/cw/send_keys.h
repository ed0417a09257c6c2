#pragma once
// The sending keys, the request queue, the keyboard styles and their labels.
#include "common/key.h"
#include "zvklog/station.h"

namespace zvk {

// 0 to 7: 4 in CQ, plus 2 with an exchange typed, plus 1 with a call typed.
int CurrentEntryState(const Station& st);

void HandleSendKey(Station& st, Key key);
void EnterAction(Station& st);
// Carries out the queued requests; true when at least one was carried out.
bool ProcessRequestQueue(Station& st);
void ToggleKeyboardStyle(Station& st);
void ToggleCqSearch(Station& st);
void KeyboardSendingMode(Station& st);
void ShowStyleLabel(Station& st, KeyboardStyle style);
void ShowKeyModeLabel(Station& st, bool keyboard_on);

}  // namespace zvk
