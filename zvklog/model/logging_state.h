#pragma once
#include <string>
#include <vector>

namespace zvk {

// What logging keeps from QSO to QSO: the contest's name, the last logged
// call and sent number, the serial counter, and the file names already
// reported as passed over. (The files' base name follows the own call:
// LogBaseName(st) in zvklog/log/log_file.h.)
struct LoggingState {
  std::string ContestName = "ZVK CONTEST";
  std::string LastLoggedCall;  // at most 11 characters
  std::string LastLoggedSent;  // at most 8
  // Between QSOs the serial number the next QSO sends; one less right
  // after start-up, since the first QSO cycle advances it once.
  int SerialCounter = 0;
  // A refused edit of the log editor is said on the status line until the
  // operator's next key.
  bool RefusalShown = false;
  // Files passed over for a name in another case, already shown as such.
  std::vector<std::string> CaseClashesShown;
};

}  // namespace zvk
