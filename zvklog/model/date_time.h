#pragma once
#include <string>

namespace zvk {

// The contest date and the times of the QSO being entered and the last one.
struct DateTimeState {
  std::string ContestDate = "2003-04-26";
  std::string QsoHour;
  std::string QsoMinute;
  std::string LastQsoHour = "02";
  std::string LastQsoMinute = "00";
};

}  // namespace zvk
