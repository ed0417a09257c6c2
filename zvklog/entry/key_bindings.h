#pragma once
// What each key does on the operating screen, in each situation the
// program reads keys in: one table, one row per key (or run of keys), one
// column per situation. The key is passed to its action.
#include "common/key.h"
#include "zvklog/model/key_service.h"
#include "zvklog/model/run_state.h"

namespace zvk {

using KeyAction = void (*)(RunState& st, Key key);

struct KeyBinding {
  Key first;  // the key, or the first of a run of keys of one kind (F1 to F9)
  Key last;
  KeyAction operating;
  KeyAction sending;
  KeyAction autocq_pause;
  KeyAction keyboard_sending;
  KeyAction time_entry;
  KeyAction listening;
};

// The row that holds the key; null when no row does.
const KeyBinding* FindKeyBinding(Key key);
// Carries out the key's action in the situation; false when it has none there.
bool RunKeyAction(RunState& st, KeySituation situation, Key key);

}  // namespace zvk
