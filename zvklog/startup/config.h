#pragma once
// The configuration file ZVK-TEST.ini.
#include "zvklog/station.h"

namespace zvk {

void LoadConfig(Station& st);
void SaveConfig(Station& st);

}  // namespace zvk
