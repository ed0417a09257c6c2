/*
 * Reads the system clocks, sleeps to a deadline and draws random numbers from a generator seeded
 * by the time of day.
 */
#include "platform/linux/system_clock.h"

#include <time.h>

#include <cerrno>
#include <string>

namespace zvk::platform::posix {

UtcDateTime SystemClock::NowUtc() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  gmtime_r(&now.tv_sec, &tm);
  // Hundredths are cut off, not rounded: 987,654,321 ns gives 98.
  return UtcDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,          tm.tm_sec,     static_cast<int>(now.tv_nsec / 10'000'000)};
}

void SystemClock::SleepUntil(MonoTime deadline) {
  // The steady clock counts CLOCK_MONOTONIC on Linux.
  const auto since_epoch = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline.time_since_epoch()).count();
  if (since_epoch <= 0) return;
  timespec at{static_cast<time_t>(since_epoch / 1'000'000'000), static_cast<long>(since_epoch % 1'000'000'000)};
  // The deadline is absolute, so a sleep broken by a signal goes on with the same value and does
  // not grow.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

ClockSeededRandom::ClockSeededRandom() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  generator_.seed(static_cast<std::uint32_t>(now.tv_nsec ^ (now.tv_sec * 2654435761u)));
}

std::uint32_t ClockSeededRandom::Next(std::uint32_t range) {
  // For 0, range - 1 would wrap to the largest number.
  if (range == 0) return 0;
  return std::uniform_int_distribution<std::uint32_t>(0, range - 1)(generator_);
}

}  // namespace zvk::platform::posix
