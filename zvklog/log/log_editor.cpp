#include "zvklog/log/log_editor.h"

namespace zvk {

void EditLog([[maybe_unused]] Station& st) {}
void DeleteLastQso([[maybe_unused]] Station& st) {}
void UndeleteQso([[maybe_unused]] Station& st) {}

}  // namespace zvk
