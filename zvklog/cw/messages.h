#pragma once
// The 25 CW message texts and their macros.
#include "zvklog/station.h"

namespace zvk {

void LoadMessageTexts(Station& st);

}  // namespace zvk
