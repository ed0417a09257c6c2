#pragma once
// Call-sign analysis and the country list.
#include "zvklog/station.h"

namespace zvk {

void LoadDxccList(Station& st);

}  // namespace zvk
