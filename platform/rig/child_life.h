#pragma once
// When a helper child that keeps dying is started again, and when one that
// runs costs too much CPU to be kept: rules on the instants and CPU times
// they are given, so that a test plays a whole life on made-up times.
//
// A child that ends is started again after a back-off that doubles with
// each end, up to a longest; a run that lasted long resets it. A running
// child is measured over windows: one that used more than its share of a
// core over a window is over its budget and is to be ended (it counts as an
// end). So a child that spins, on line noise say, costs at most its share
// for one window per start, and the back-off spaces the starts.
#include <chrono>

namespace zvk::platform::rig {

struct ChildLifeRules {
  std::chrono::milliseconds first_back_off{500};
  std::chrono::milliseconds longest_back_off{30'000};
  std::chrono::milliseconds steady_run{60'000};  // a run this long starts the back-off afresh
  double cpu_share = 0.5;                        // of one core, over a window
  std::chrono::milliseconds cpu_window{2'000};
};

class ChildLife {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  explicit ChildLife(ChildLifeRules rules = {}) : rules_(rules) {}

  // When the next child may start: at once at first, after the back-off
  // once one ended.
  Instant NextStart() const { return next_start_; }
  void Started(Instant now);
  void Ended(Instant now);
  // The child's CPU time now against its share over the window that is
  // ending; a window starts with each start and each full window measured.
  bool OverBudget(Instant now, std::chrono::nanoseconds cpu_time);

  int starts() const { return starts_; }
  std::chrono::milliseconds back_off() const { return back_off_; }

 private:
  ChildLifeRules rules_;
  Instant next_start_{};
  Instant started_{};
  std::chrono::milliseconds back_off_{0};
  Instant window_start_{};
  std::chrono::nanoseconds window_cpu_{0};
  int starts_ = 0;
};

}  // namespace zvk::platform::rig
