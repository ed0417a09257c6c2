#include "zvklog/entry/char_handlers.h"

namespace zvk {

void InitCharHandlers(Station& st) {}

}  // namespace zvk
