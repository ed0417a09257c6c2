#include "zvklog/scoring/rate.h"

namespace zvk {

void ResetRate(Station& st) {}

}  // namespace zvk
