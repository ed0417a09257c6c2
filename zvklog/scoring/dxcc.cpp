#include "zvklog/scoring/dxcc.h"

namespace zvk {

void LoadDxccList(Station& st) {}

}  // namespace zvk
