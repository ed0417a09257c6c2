#include "zvklog/log/log_header.h"

#include "common/exits.h"
#include "screen/helpers.h"

namespace zvk {

void CheckExistingLog(Station& st) {}
std::vector<std::string> LogHeaderLines(const Station& st) { return {}; }
void WriteLogHeader(Station& st) {}
void WriteSummaryHeader(Station& st) {}
void QuitDialog(Station& st) {
  screen::ResetScreen(st.screen());
  EndProgram(0);
}

}  // namespace zvk
