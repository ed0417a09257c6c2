#pragma once
// The entry fields and the table of character handlers.
#include "zvklog/station.h"

namespace zvk {

void InitCharHandlers(Station& st);

}  // namespace zvk
