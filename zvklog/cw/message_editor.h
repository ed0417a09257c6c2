#pragma once
// The editor of the CW message texts (Alt+T).
#include "zvklog/station.h"

namespace zvk {

void EditMessages(Station& st);

}  // namespace zvk
