#pragma once
// The welcome banner.
#include "zvklog/station.h"

namespace zvk {

void ShowWelcomeBanner(Station& st);

}  // namespace zvk
