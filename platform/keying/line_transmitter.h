#pragma once
// The real transmitter: a thread that waits for each queued edge's instant
// on the monotonic clock and then sets the line and the side tone.
//
// The program thread (an ordinary thread) and the transmitter thread (real
// time where permitted) share no lock: the edges pass through a ring that
// only the program thread writes and only the transmitter reads, and each
// side sleeps on a wake word (a futex) the other changes. So the
// transmitter never waits for the program thread, wherever a busy machine
// preempts it. Nothing is allocated on the transmitter thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "platform/linux/wake_word.h"
#include "platform/platform.h"

namespace zvk::platform::keying {

class LineTransmitter : public Transmitter {
 public:
  // The thread starts at once and waits for edges. It asks for SCHED_FIFO and
  // a 1 ns timer slack, and runs as an ordinary thread where they are refused.
  LineTransmitter(KeyingLine& line, Speaker& speaker);
  ~LineTransmitter() override;
  LineTransmitter(const LineTransmitter&) = delete;
  LineTransmitter& operator=(const LineTransmitter&) = delete;

  // Called by one thread, the program's. Queue waits only while the ring is
  // full (edges queued far ahead), until the transmitter has taken one.
  void Queue(const LineEdge& edge) override;
  MonoTime StopAfterElement() override;
  std::string TakeFault() override;

  // Drops the queue, sets the line idle, silences the tone and ends the
  // thread. Safe to call twice.
  void Shutdown();
  // Whether the thread got real-time priority (known once it runs).
  bool RealTime() override;

  // Edges the ring holds; a sender one character ahead needs a few dozen.
  static constexpr std::size_t kRingSize = 1024;

 private:
  void Run(bool real_time);
  std::optional<LineEdge> Take();
  void Stop(std::optional<LineEdge>& next);
  void Apply(const LineEdge& edge);
  void DropQueued();

  KeyingLine& line_;
  Speaker& speaker_;

  // The ring: slots [taken_, queued_) hold edges; the program thread writes
  // the slots and queued_, the transmitter thread taken_.
  std::array<LineEdge, kRingSize> ring_{};
  std::atomic<std::uint64_t> queued_{0};
  std::atomic<std::uint64_t> taken_{0};
  // Changed by the program thread for the transmitter: a first edge, a stop,
  // the end.
  posix::WakeWord to_transmitter_;
  // Changed by the transmitter for the program thread: started, a stop
  // done, room in the ring.
  posix::WakeWord to_program_;
  std::atomic<bool> waiting_for_edges_{false};  // the transmitter sleeps on an empty ring
  std::atomic<bool> waiting_for_room_{false};   // the program thread sleeps on a full ring
  std::atomic<bool> stop_asked_{false};
  std::atomic<MonoTime::rep> key_up_at_{0};  // the stop's answer
  std::atomic<bool> quit_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> real_time_{false};
  // A fault the transmitter met: the text is written only while has_fault_
  // is clear, and read only while it is set.
  std::atomic<bool> has_fault_{false};
  std::string fault_;

  // The transmitter thread's own (the program thread's after Shutdown).
  LineState state_ = LineState::Idle;
  int hertz_ = 0;
  bool shut_down_ = false;
  std::thread thread_;
};

}  // namespace zvk::platform::keying
