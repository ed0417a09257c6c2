#pragma once
// The system clocks: UTC date and time to hundredths, the monotonic clock,
// sleeping to an absolute deadline; and the random numbers seeded from them.
#include <random>

#include "platform/platform.h"

namespace zvk::platform::posix {

class SystemClock : public Clock {
 public:
  UtcDateTime NowUtc() override;
  MonoTime Now() override { return MonoClock::now(); }
  // clock_nanosleep on the monotonic clock to the deadline itself, so
  // repeated sleeps do not add up their wake-up delays.
  void SleepUntil(MonoTime deadline) override;
};

class ClockSeededRandom : public Random {
 public:
  ClockSeededRandom();
  std::uint32_t Next(std::uint32_t range) override;

 private:
  std::mt19937 generator_;
};

}  // namespace zvk::platform::posix
