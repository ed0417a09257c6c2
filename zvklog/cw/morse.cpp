#include "zvklog/cw/morse.h"

namespace zvk {

void InitMorseTable(Station& st) {}
void CalibrateTiming(Station& st) {}

}  // namespace zvk
