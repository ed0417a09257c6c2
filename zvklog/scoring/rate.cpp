#include "zvklog/scoring/rate.h"

namespace zvk {

void ResetRate(Station& st) {}
void CountRateQso(Station& st) {}
void UpdateRate(Station& st) {}

}  // namespace zvk
