#pragma once
// The operating loop's key service, handed to the parts that wait.
#include "zvklog/model/run_state.h"

namespace zvk {

// Gives the run the loop's service: keys act as the key table says, the
// clock and the typing check are the loop's own.
void HandOverLoopKeyService(RunState& st);

}  // namespace zvk
