#pragma once
// What goes on the air for each sending key and what that does to the QSO:
// the slots of the function and editing keys, Enter through the QSO in the
// QUIB style, the requests queued while a message is sent, AUTO-CQ, the
// keyboard sending mode.
#include "common/key.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The entry state: 4 in CQ, plus 2 with an exchange typed, plus 1 with a
// call typed.
enum EntryStateValue : int {
  kSearchEmpty = 0,
  kSearchCall = 1,
  kSearchExchange = 2,
  kSearchBoth = 3,
  kCqEmpty = 4,
  kCqCall = 5,
  kCqExchange = 6,
  kCqBoth = 7,
};
int CurrentEntryState(const RunState& st);

// A sending key of the operating screen: F1 to F10, Shift+F1 to Shift+F10,
// Ins, PgUp, PgDn and the characters + = - _ \ | ` ~ " '.
void SendForKey(RunState& st, Key key);
void EnterAction(RunState& st);
// Carries out the requests queued while a message was sent, in order, each
// after a word space; true when at least one was carried out. Esc drops
// the rest.
bool ProcessRequestQueue(RunState& st);
// F10: slot 10 again and again with the AUTO-CQ pause between, until Esc or
// a typed character.
void RunAutoCq(RunState& st);
// Alt+K: typed characters keyed as they are typed, PTT on throughout.
void KeyboardSendingMode(RunState& st);

void ToggleKeyboardStyle(RunState& st);
void ToggleCqSearch(RunState& st);

}  // namespace zvk
