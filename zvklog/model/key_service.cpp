/*
 * Forwards keys and idle work from waiting code to the handlers in st.keys, and does nothing where
 * a handler is not set.
 */
#include "zvklog/model/key_service.h"

#include "zvklog/model/run_state.h"

namespace zvk {

bool DispatchKey(RunState& st, KeySituation situation, Key key) {
  return st.keys.dispatch && st.keys.dispatch(st, situation, key);
}

void DoIdleWork(RunState& st) {
  if (st.keys.update_clock) st.keys.update_clock(st);
  if (st.entry.CallChanged) CheckTypedCallAgain(st);
}

void CheckTypedCallAgain(RunState& st) {
  if (st.keys.check_typed_call) st.keys.check_typed_call(st);
}

void ServeWaitingKey(RunState& st, KeySituation situation) {
  const Key key = UpCase(ui::ReadKey(st.ui));
  st.entry.LastKey = key;
  DispatchKey(st, situation, key);
}

void ServeKeysUntil(RunState& st, KeySituation situation, platform::MonoTime until, bool (*stop)(RunState& st)) {
  auto& keyboard = st.platform().keyboard;
  auto& clock = st.platform().clock;
  // A key whose handler sets StopSending ends the wait at the next test; if it is already set on
  // entry, no key is read.
  while (!st.keyer.StopSending && clock.Now() < until) {
    ui::Present(st.ui);
    if (keyboard.WaitForKey(until)) ServeWaitingKey(st, situation);
    if (stop && stop(st)) return;
  }
}

}  // namespace zvk
