/*
 * Reduces the CQ mode and the typed entry fields to one state number.
 */
#include "zvklog/cw/send_keys.h"

namespace zvk {

// Each condition has its own bit, so the sums never collide: CQ with only a call typed gives 5.
int CurrentEntryState(const Station& st) {
  return (st.keyer.Cq == CqMode::Cq ? 4 : 0) + (st.entry.ExchangeField.empty() ? 0 : 2) +
         (st.entry.CallField.empty() ? 0 : 1);
}

void HandleSendKey(Station& st, Key key) {}
void EnterAction(Station& st) {}
bool ProcessRequestQueue(Station& st) { return false; }
void ToggleKeyboardStyle(Station& st) {}
void ToggleCqSearch(Station& st) {}
void KeyboardSendingMode(Station& st) {}
void ShowStyleLabel(Station& st, KeyboardStyle style) {}
void ShowKeyModeLabel(Station& st, bool keyboard_on) {}

}  // namespace zvk
