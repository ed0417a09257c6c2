#include "platform/keying/line_transmitter.h"

#include "platform/linux/real_time_thread.h"

namespace zvk::platform::keying {

LineTransmitter::LineTransmitter(KeyingLine& line, Speaker& speaker)
    : line_(line),
      speaker_(speaker),
      thread_(posix::StartTimeKeepingThread(posix::kTransmitterPriority, [this](bool real_time) { Run(real_time); })) {}

LineTransmitter::~LineTransmitter() { Shutdown(); }

void LineTransmitter::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  quit_.store(true, std::memory_order_seq_cst);
  to_transmitter_.Bump();
  if (thread_.joinable()) thread_.join();
  if (state_ != LineState::Idle) line_.Set(LineState::Idle);
  if (hertz_ != 0) speaker_.Tone(MonoClock::now(), 0);
  state_ = LineState::Idle;
  hertz_ = 0;
}

bool LineTransmitter::RealTime() {
  for (;;) {
    const std::uint32_t seen = to_program_.Read();
    if (started_.load(std::memory_order_acquire)) return real_time_.load(std::memory_order_acquire);
    to_program_.WaitWhile(seen);
  }
}

void LineTransmitter::Queue(const LineEdge& edge) {
  if (quit_.load(std::memory_order_acquire)) return;
  const std::uint64_t at = queued_.load(std::memory_order_relaxed);
  for (;;) {
    const std::uint32_t seen = to_program_.Read();
    if (at - taken_.load(std::memory_order_seq_cst) < kRingSize) break;
    waiting_for_room_.store(true, std::memory_order_seq_cst);
    if (at - taken_.load(std::memory_order_seq_cst) >= kRingSize) to_program_.WaitWhile(seen);
    waiting_for_room_.store(false, std::memory_order_seq_cst);
    if (quit_.load(std::memory_order_acquire)) return;
  }
  ring_[at % kRingSize] = edge;
  queued_.store(at + 1, std::memory_order_seq_cst);
  // A later edge than the one the transmitter waits for needs no wake-up.
  if (waiting_for_edges_.load(std::memory_order_seq_cst)) to_transmitter_.Bump();
}

MonoTime LineTransmitter::StopAfterElement() {
  if (quit_.load(std::memory_order_acquire)) return MonoClock::now();
  stop_asked_.store(true, std::memory_order_seq_cst);
  to_transmitter_.Bump();
  // The transmitter answers at once: it runs at a higher priority, and the
  // answer is the instant the element being keyed ends.
  for (;;) {
    const std::uint32_t seen = to_program_.Read();
    if (!stop_asked_.load(std::memory_order_acquire)) break;
    if (quit_.load(std::memory_order_acquire)) return MonoClock::now();
    to_program_.WaitWhile(seen);
  }
  return MonoTime(MonoTime::duration(key_up_at_.load(std::memory_order_acquire)));
}

std::string LineTransmitter::TakeFault() {
  if (!has_fault_.load(std::memory_order_acquire)) return {};
  std::string fault = fault_;
  has_fault_.store(false, std::memory_order_release);
  return fault;
}

void LineTransmitter::Run(bool real_time) {
  real_time_.store(real_time, std::memory_order_release);
  started_.store(true, std::memory_order_release);
  to_program_.Bump();
  // The edge taken from the ring whose instant the thread waits for.
  std::optional<LineEdge> next;
  for (;;) {
    const std::uint32_t seen = to_transmitter_.Read();
    if (quit_.load(std::memory_order_acquire)) return;
    if (stop_asked_.load(std::memory_order_acquire)) {
      Stop(next);
      continue;
    }
    if (!next) next = Take();
    if (!next) {
      // Said before the ring is looked at again, so that an edge queued
      // meanwhile either is seen here or wakes the wait.
      waiting_for_edges_.store(true, std::memory_order_seq_cst);
      if (queued_.load(std::memory_order_seq_cst) == taken_.load(std::memory_order_relaxed))
        to_transmitter_.WaitWhile(seen);
      waiting_for_edges_.store(false, std::memory_order_seq_cst);
      continue;
    }
    if (MonoClock::now() < next->at) {
      // An absolute wait on CLOCK_MONOTONIC with this thread's timer slack;
      // a stop or the end wakes it.
      to_transmitter_.WaitWhile(seen, next->at);
      continue;
    }
    Apply(*next);
    next.reset();
  }
}

std::optional<LineEdge> LineTransmitter::Take() {
  const std::uint64_t at = taken_.load(std::memory_order_relaxed);
  if (at == queued_.load(std::memory_order_seq_cst)) return std::nullopt;
  const LineEdge edge = ring_[at % kRingSize];
  taken_.store(at + 1, std::memory_order_seq_cst);
  if (waiting_for_room_.load(std::memory_order_seq_cst)) to_program_.Bump();
  return edge;
}

// Esc: with the key down, the key-up that ends the element stays and every
// later edge goes; with the key up, everything goes and the tone stops now.
// The program thread waits for the answer and queues nothing meanwhile.
void LineTransmitter::Stop(std::optional<LineEdge>& next) {
  MonoTime key_up;
  if (state_ == LineState::KeyDown && (next || (next = Take()))) {
    key_up = next->at;
  } else {
    next.reset();
    key_up = MonoClock::now();
    hertz_ = 0;
    speaker_.Tone(key_up, 0);
  }
  DropQueued();
  key_up_at_.store(key_up.time_since_epoch().count(), std::memory_order_release);
  stop_asked_.store(false, std::memory_order_seq_cst);
  to_program_.Bump();
}

void LineTransmitter::DropQueued() {
  taken_.store(queued_.load(std::memory_order_seq_cst), std::memory_order_seq_cst);
  if (waiting_for_room_.load(std::memory_order_seq_cst)) to_program_.Bump();
}

void LineTransmitter::Apply(const LineEdge& edge) {
  if (edge.line && *edge.line != state_) {
    if (!line_.Set(*edge.line)) {
      // Said once; a later fault while the first is not taken adds nothing.
      if (!has_fault_.load(std::memory_order_acquire)) {
        fault_ = line_.Failure();
        has_fault_.store(true, std::memory_order_release);
      }
      DropQueued();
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
