#pragma once
// The operating loop's key service, handed to the parts that wait.
#include "zvklog/model/station.h"

namespace zvk {

// Gives the run the loop's service: keys act as the key table says, and the
// idle work keeps the clock and the typed call's check up to date.
void HandOverLoopKeyService(Station& st);

}  // namespace zvk
