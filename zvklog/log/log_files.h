#pragma once
#include <string>
#include <vector>

namespace zvk {

// Names and values that belong with the station's files. The files' base
// name follows the own call: LogBaseName(st) in zvklog/log/log_file.h.
struct LogFiles {
  std::string ContestName = "ZVK CONTEST";
  std::string LastLoggedCall;  // at most 11 characters
  std::string LastLoggedSent;  // at most 8
  // Between QSOs the serial number the next QSO sends; one less right
  // after start-up, since the first QSO cycle advances it once.
  int SerialCounter = 0;
  // Files passed over for a name in another case, already shown as such.
  std::vector<std::string> CaseClashesShown;
};

}  // namespace zvk
