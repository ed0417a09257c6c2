/*
 * Defines LoadConfig and SaveConfig with empty bodies, so neither changes the Station.
 */
#include "zvklog/startup/config.h"

namespace zvk {

void LoadConfig(Station& st) {}
void SaveConfig(Station& st) {}

}  // namespace zvk
