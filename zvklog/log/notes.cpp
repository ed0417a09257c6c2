#include "zvklog/log/notes.h"

namespace zvk {

void WriteNote(Station& st, std::string_view hour, std::string_view minute) {}

}  // namespace zvk
