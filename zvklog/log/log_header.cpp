#include "zvklog/log/log_header.h"

namespace zvk {

void CheckExistingLog(Station& st) {}
void WriteLogHeader(Station& st) {}
void WriteSummaryHeader(Station& st) {}
void QuitDialog(Station& st) {}

}  // namespace zvk
