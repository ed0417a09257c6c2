#include "platform/linux/wake_word.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

namespace zvk::platform::posix {
namespace {

// The futex syscall on the word (private to this process).
long Futex(const std::atomic<std::uint32_t>& word, int op, std::uint32_t value, const timespec* deadline) {
  // std::atomic<std::uint32_t> is a plain 32-bit word on Linux.
  return syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), op | FUTEX_PRIVATE_FLAG, value,
                 deadline, nullptr, FUTEX_BITSET_MATCH_ANY);
}

}  // namespace

void WakeWord::Bump() {
  value_.fetch_add(1, std::memory_order_acq_rel);
  Futex(value_, FUTEX_WAKE, INT32_MAX, nullptr);
}

void WakeWord::WaitWhile(std::uint32_t seen, std::optional<MonoTime> deadline) const {
  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
  if (!deadline) {
    Futex(value_, FUTEX_WAIT, seen, nullptr);
    return;
  }
  // steady_clock is CLOCK_MONOTONIC, which FUTEX_WAIT_BITSET takes as an
  // absolute deadline: repeated waits do not add up their wake-up delays.
  const auto since = deadline->time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  const timespec at{static_cast<time_t>(seconds.count()),
                    static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count())};
  Futex(value_, FUTEX_WAIT_BITSET, seen, &at);
}

}  // namespace zvk::platform::posix
