#pragma once
// A message of the station's devices (the keying port, the radio) below the
// setup lines, shown until a key is pressed.
#include <string>

#include "zvklog/model/run_state.h"

namespace zvk {

void ShowPortMessage(RunState& st, const std::string& message);

}  // namespace zvk
