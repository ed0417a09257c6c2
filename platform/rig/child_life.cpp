/*
 * Works out restart delays and CPU shares purely from what the caller reports through Started,
 * Ended and OverBudget.
 */
#include "platform/rig/child_life.h"

#include <algorithm>

namespace zvk::platform::rig {

void ChildLife::Started(Instant now) {
  ++starts_;
  started_ = now;
  window_start_ = now;
  window_cpu_ = {};
}

void ChildLife::Ended(Instant now) {
  if (now - started_ >= rules_.steady_run) back_off_ = {};
  // Doubling zero would stay zero; by default the waits run 500 ms, 1 s and so on to 16 s, then 30
  // s.
  back_off_ = back_off_ == std::chrono::milliseconds{0} ? rules_.first_back_off
                                                        : std::min(back_off_ * 2, rules_.longest_back_off);
  next_start_ = now + back_off_;
}

bool ChildLife::OverBudget(Instant now, std::chrono::nanoseconds cpu_time) {
  const auto window = now - window_start_;
  // An early call leaves the window open, so frequent polls still measure a full one.
  if (window < rules_.cpu_window) return false;
  const double share = std::chrono::duration<double>(cpu_time - window_cpu_) / std::chrono::duration<double>(window);
  window_start_ = now;
  window_cpu_ = cpu_time;
  return share > rules_.cpu_share;
}

}  // namespace zvk::platform::rig
