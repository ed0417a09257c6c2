#include "zvklog/log/log_header.h"

namespace zvk {

void CheckExistingLog(Station& st) {}
std::vector<std::string> LogHeaderLines(const Station& st) { return {}; }
void WriteLogHeader(Station& st) {}
void WriteSummaryHeader(Station& st) {}
void QuitDialog(Station& st) {}

}  // namespace zvk
