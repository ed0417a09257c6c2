#include "zvklog/datetime/date_time_entry.h"

#include "common/text.h"

namespace zvk {

std::string ContestDateText(const platform::UtcDateTime& now) {
  std::string year = std::to_string(now.year);
  if (!year.empty() && year[0] == '1') year = "20" + Copy(year, 3, 2);
  return Cut(year + "-" + ZeroPad(now.month, 2) + "-" + ZeroPad(now.day, 2), 10);
}

void ReadSystemDate(Station& st) {
  st.datetime.ContestDate = ContestDateText(st.platform().clock.NowUtc());
}

void EnterDate(Station& st) {}
void EnterQsoTime(Station& st) {}

}  // namespace zvk
