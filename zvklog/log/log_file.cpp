#include "zvklog/log/log_file.h"

namespace zvk {

void StoreQso(Station& st) {}
void ReadBackLog(Station& st) {}

}  // namespace zvk
