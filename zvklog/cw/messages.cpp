#include "zvklog/cw/messages.h"

namespace zvk {

void LoadMessageTexts(Station& st) {}

}  // namespace zvk
