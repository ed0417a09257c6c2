#include "zvklog/cw/message_editor.h"

namespace zvk {

void EditMessages(Station& st) {}

}  // namespace zvk
