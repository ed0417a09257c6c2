#pragma once
// Operator notes (Alt+R) in the .NOT file.
#include <string_view>

#include "zvklog/station.h"

namespace zvk {

void WriteNote(Station& st, std::string_view hour, std::string_view minute);

}  // namespace zvk
