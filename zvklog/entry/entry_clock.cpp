/*
 * Compares the UTC time with the hour, minute and second last shown and rewrites only those that
 * differ, then puts the cursor back in the active field. A new minute also moves the rate count
 * on, and a new hour of 0 has the date read again.
 */
#include "zvklog/entry/entry_clock.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/scoring/rate.h"

namespace zvk {

using namespace screen;
using namespace operating_layout;

void UpdateClock(RunState& st) {
  auto& s = st.screen();
  auto& op = st.operating;
  const platform::UtcDateTime now = st.platform().clock.NowUtc();
  SetEntryLineColours(s);
  if (now.hour != op.ShownHour) {
    if (now.hour == 0) ReadSystemDate(st);
    op.ShownHour = now.hour;
    st.datetime.QsoHour = ZeroPad(now.hour, 2);
    WriteAt(s, kHourField, st.datetime.QsoHour);
  }
  if (now.minute != op.ShownMinute) {
    op.ShownMinute = now.minute;
    st.datetime.QsoMinute = ZeroPad(now.minute, 2);
    // Minute 47 gives bucket 8 and column 5.
    st.scoring.Rate.BucketIndex = now.minute % 10 + 1;
    st.scoring.Rate.Column = now.minute / 10 + 1;
    UpdateRate(st);
    SetEntryLineColours(s);
    WriteAt(s, kMinuteField, st.datetime.QsoMinute);
  }
  if (now.second != op.ShownSecond) {
    op.ShownSecond = now.second;
    WriteAt(s, kSecondField, ZeroPad(now.second, 2));
  }
  PlaceCursor(st);
}

}  // namespace zvk
