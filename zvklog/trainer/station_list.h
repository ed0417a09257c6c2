#pragma once
// The station list Stns.lst.
#include "zvklog/station.h"

namespace zvk {

void LoadStationList(Station& st);

}  // namespace zvk
