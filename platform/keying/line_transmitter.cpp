#include "platform/keying/line_transmitter.h"

#include <utility>

#include "platform/linux/real_time_thread.h"

namespace zvk::platform::keying {

LineTransmitter::LineTransmitter(KeyingLine& line, Speaker& speaker)
    : line_(line),
      speaker_(speaker),
      thread_(posix::StartTimeKeepingThread(posix::kTransmitterPriority, [this](bool real_time) { Run(real_time); })) {}

LineTransmitter::~LineTransmitter() { Shutdown(); }

void LineTransmitter::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    quit_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (state_ != LineState::Idle) line_.Set(LineState::Idle);
  if (hertz_ != 0) speaker_.Tone(MonoClock::now(), 0);
  state_ = LineState::Idle;
  hertz_ = 0;
}

bool LineTransmitter::RealTime() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return started_; });
  return real_time_;
}

void LineTransmitter::Queue(const LineEdge& edge) {
  bool was_empty;
  {
    std::lock_guard lock(mutex_);
    if (quit_) return;
    was_empty = queue_.empty();
    queue_.push_back(edge);
  }
  // A later edge than the one the thread waits for needs no wake-up.
  if (was_empty) changed_.notify_all();
}

MonoTime LineTransmitter::StopAfterElement() {
  std::lock_guard lock(mutex_);
  if (state_ == LineState::KeyDown && !queue_.empty()) {
    queue_.resize(1);  // the key-up that ends the element
    return queue_.front().at;
  }
  const MonoTime now = MonoClock::now();
  if (!queue_.empty()) {
    queue_.clear();
    changed_.notify_all();
  }
  hertz_ = 0;
  speaker_.Tone(now, 0);
  return now;
}

std::string LineTransmitter::TakeFault() {
  std::lock_guard lock(mutex_);
  return std::exchange(fault_, {});
}

void LineTransmitter::Run(bool real_time) {
  std::unique_lock lock(mutex_);
  real_time_ = real_time;
  started_ = true;
  changed_.notify_all();
  for (;;) {
    changed_.wait(lock, [this] { return quit_ || !queue_.empty(); });
    if (quit_) return;
    // The wait on the steady clock is an absolute wait on CLOCK_MONOTONIC
    // (a futex with the timer slack of this thread). Whatever changes the
    // queue's head notifies, so the head is looked at again after any wake.
    const MonoTime at = queue_.front().at;
    if (MonoClock::now() < at) {
      changed_.wait_until(lock, at);
      continue;
    }
    const LineEdge edge = queue_.front();
    queue_.pop_front();
    Apply(edge);
  }
}

void LineTransmitter::Apply(const LineEdge& edge) {
  if (edge.line && *edge.line != state_) {
    if (!line_.Set(*edge.line)) {
      fault_ = line_.Failure();
      queue_.clear();
      state_ = LineState::Idle;
      if (hertz_ != 0) speaker_.Tone(edge.at, 0);
      hertz_ = 0;
      return;
    }
    state_ = *edge.line;
  }
  if (edge.hertz != hertz_) {
    hertz_ = edge.hertz;
    speaker_.Tone(edge.at, edge.hertz);
  }
}

}  // namespace zvk::platform::keying
