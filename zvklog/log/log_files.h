#pragma once
#include <string>

namespace zvk {

// Names and values that belong with the station's files.
struct LogFiles {
  std::string LogBaseName;
  std::string ContestName = "ZVK CONTEST";
  std::string LastLoggedCall;
  std::string LastLoggedSent;
  int SerialCounter = 0;
};

}  // namespace zvk
