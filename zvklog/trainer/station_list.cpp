#include "zvklog/trainer/station_list.h"

namespace zvk {

void LoadStationList([[maybe_unused]] Station& st) {}

}  // namespace zvk
