#pragma once
// The entry fields and the table of character handlers.
#include "common/key.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// Fills CharHandlerTable once at start-up.
void InitCharHandlers(RunState& st);
// Runs the handler of LastKey (nothing for a code without one).
void RunCharHandler(RunState& st);

// Handlers that other keys reach directly.
void SwitchField(RunState& st);
void DeleteBeforeCursor(RunState& st);

// Clears the active field's window and writes its text, in the entry line's colours.
void RewriteActiveField(RunState& st);

// Home, End, Left, Right and Del on the active field; false for any other key.
// While a message is sent, Del in the call-sign field only notes the change.
bool EditActiveField(RunState& st, Key key, bool sending);

// Appends a request code to RequestQueue; a request beyond the tenth is
// refused, shown and heard.
void QueueRequest(RunState& st, std::uint8_t code);

}  // namespace zvk
