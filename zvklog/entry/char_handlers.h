#pragma once
// The entry fields and the table of character handlers.
#include "common/key.h"
#include "zvklog/model/station.h"

namespace zvk {

// Fills CharHandlerTable once at start-up.
void InitCharHandlers(Station& st);
// Runs the handler of LastKey (nothing for a code without one).
void RunCharHandler(Station& st);

// Handlers that other keys reach directly.
void SwitchField(Station& st);
void DeleteBeforeCursor(Station& st);

// Clears the active field's window and writes its text, in the entry line's colours.
void RewriteActiveField(Station& st);

// Home, End, Left, Right and Del on the active field; false for any other key.
// While a message is sent, Del in the call-sign field only notes the change.
bool EditActiveField(Station& st, Key key, bool sending);

// Appends a request code to RequestQueue; a request beyond the tenth is
// refused, shown and heard.
void QueueRequest(Station& st, std::uint8_t code);

}  // namespace zvk
