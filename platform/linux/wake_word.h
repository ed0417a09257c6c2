#pragma once
// A word one thread sleeps on until another changes it, or until a deadline
// on the monotonic clock: a futex, so that neither side takes a lock the
// other may hold. A real-time thread waiting on it can never be held up by
// an ordinary thread that was preempted inside a lock (the priority
// inversion of a mutex and condition variable shared with one).
#include <atomic>
#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace zvk::platform::posix {

class WakeWord {
 public:
  // What a waiter reads before it looks at what it waits for.
  std::uint32_t Read() const { return value_.load(std::memory_order_acquire); }
  // Changes the word and wakes every thread sleeping on it.
  void Bump();
  // Sleeps while the word still reads seen, until the deadline if one is
  // given. Returns at once when it changed already; may return early.
  void WaitWhile(std::uint32_t seen, std::optional<MonoTime> deadline = std::nullopt) const;

 private:
  std::atomic<std::uint32_t> value_{0};
};

}  // namespace zvk::platform::posix
