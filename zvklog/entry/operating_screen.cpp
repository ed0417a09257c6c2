#include "zvklog/entry/operating_screen.h"

namespace zvk {

void DrawOperatingScreen(Station& st) {}

}  // namespace zvk
