#pragma once
// The operating screen, its clock, the typing check and the help window.
#include "zvklog/station.h"

namespace zvk {

void DrawOperatingScreen(Station& st);

}  // namespace zvk
