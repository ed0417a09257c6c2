/*
 * Checks the clock, the random numbers and the memory figure taken from the running system. Their
 * values differ from run to run, so the tests check bounds instead of fixed results.
 */
#include "platform/linux/system_clock.h"
#include "platform/linux/available_memory.h"

#include <gtest/gtest.h>

#include <ctime>

namespace zvk::platform::posix {
namespace {

TEST(SystemClock, UtcDateAndTimeAgreeWithTheSystem) {
  SystemClock clock;
  // Read before and after NowUtc, so that a second that ticks over in between does not fail the
  // test.
  const std::time_t before = std::time(nullptr);
  const UtcDateTime now = clock.NowUtc();
  const std::time_t after = std::time(nullptr);
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so January 2000 becomes 100 and 0.
  tm.tm_year = now.year - 1900;
  tm.tm_mon = now.month - 1;
  tm.tm_mday = now.day;
  tm.tm_hour = now.hour;
  tm.tm_min = now.minute;
  tm.tm_sec = now.second;
  // timegm reads the fields as UTC; mktime would shift them by the local time zone.
  const std::time_t shown = timegm(&tm);
  EXPECT_GE(shown, before);
  EXPECT_LE(shown, after);
  EXPECT_GE(now.hundredths, 0);
  EXPECT_LE(now.hundredths, 99);
}

TEST(SystemClock, SleepUntilNeverWakesEarly) {
  SystemClock clock;
  for (auto step : {std::chrono::milliseconds(1), std::chrono::milliseconds(15)}) {
    const MonoTime deadline = clock.Now() + step;
    clock.SleepUntil(deadline);
    EXPECT_GE(clock.Now(), deadline);
  }
  clock.SleepUntil(clock.Now() - std::chrono::seconds(1));  // a deadline passed returns at once
}

TEST(ClockSeededRandom, StaysInRange) {
  ClockSeededRandom random;
  // The bound itself is excluded, so 1 leaves only 0, and a bound of 0 gives 0 as well.
  EXPECT_EQ(random.Next(0), 0u);
  EXPECT_EQ(random.Next(1), 0u);
  for (int i = 0; i < 1000; ++i) EXPECT_LT(random.Next(7), 7u);
}

TEST(AvailableMemory, IsAPlausibleAmount) {
  const std::size_t bytes = AvailableMemory();
  EXPECT_GT(bytes, 160'000u);
  EXPECT_LE(bytes, std::size_t{1} << 30);
}

}  // namespace
}  // namespace zvk::platform::posix
