#include "zvklog/log/log_editor.h"

namespace zvk {

void EditLog(Station& st) {}
void DeleteLastQso(Station& st) {}
void UndeleteQso(Station& st) {}

}  // namespace zvk
