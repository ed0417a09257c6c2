#pragma once
// The keying port: the transmitter's key and PTT lines.
#include "zvklog/model/run_state.h"

namespace zvk {

// Opens the port of the keying-port choice (1-4 COM1-COM4, 5-6 LPT1-LPT2,
// 7 NONE) with its lines idle. A port that cannot be opened is reported in
// a small window below the setup lines until a key is pressed; keying then
// drives the side tone alone.
void SetUpKeyingPort(RunState& st, int choice);

}  // namespace zvk
