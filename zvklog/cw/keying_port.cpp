/*
 * Hands the choice to the platform's keying and shows its message unless empty.
 */
#include "zvklog/cw/keying_port.h"

#include <string>

#include "zvklog/screens/port_message.h"

namespace zvk {
void SetUpKeyingPort(RunState& st, int choice) {
  std::string message = st.platform().keying.Open(choice);
  if (!message.empty()) ShowPortMessage(st, message);
}

}  // namespace zvk
