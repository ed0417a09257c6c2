#include "zvklog/trainer/station_list.h"

namespace zvk {

void LoadStationList(Station& st) {}

}  // namespace zvk
