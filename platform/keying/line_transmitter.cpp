#include "platform/keying/line_transmitter.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>

#include <utility>

namespace zvk::platform::keying {
namespace {

// Below the kernel's own threads of priority 50, above everything ordinary.
constexpr int kRealTimePriority = 20;

bool AskForRealTime() {
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  sched_param param{};
  param.sched_priority = kRealTimePriority;
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

}  // namespace

LineTransmitter::LineTransmitter(KeyingLine& line, Speaker& speaker) : line_(line), speaker_(speaker) {
  // The thread starts with the process's signals blocked, so that they (the
  // terminal's restore among them) go to the program thread; a fault of its
  // own still reaches the crash handler, which releases the line.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread([this] {
    sigset_t faults;
    sigemptyset(&faults);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaddset(&faults, fault);
    pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
    Run();
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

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

void LineTransmitter::Run() {
  std::unique_lock lock(mutex_);
  real_time_ = AskForRealTime();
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
  if (edge.line != state_) {
    if (!line_.Set(edge.line)) {
      fault_ = line_.Failure();
      queue_.clear();
      state_ = LineState::Idle;
      if (hertz_ != 0) speaker_.Tone(edge.at, 0);
      hertz_ = 0;
      return;
    }
    state_ = edge.line;
  }
  if (edge.hertz != hertz_) {
    hertz_ = edge.hertz;
    speaker_.Tone(edge.at, edge.hertz);
  }
}

}  // namespace zvk::platform::keying
