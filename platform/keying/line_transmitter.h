#pragma once
// The real transmitter: a thread that waits for each queued edge's instant
// on the monotonic clock and then sets the line and the side tone.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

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

  void Queue(const LineEdge& edge) override;
  MonoTime StopAfterElement() override;
  std::string TakeFault() override;

  // Drops the queue, sets the line idle, silences the tone and ends the
  // thread. Safe to call twice.
  void Shutdown();
  // Whether the thread got real-time priority (known once it runs).
  bool RealTime() override;

 private:
  void Run(bool real_time);
  void Apply(const LineEdge& edge);  // with mutex_ held

  KeyingLine& line_;
  Speaker& speaker_;
  std::mutex mutex_;
  // Signalled when the queue's head changes: a first edge, a drop, the end.
  std::condition_variable changed_;
  std::deque<LineEdge> queue_;
  LineState state_ = LineState::Idle;
  int hertz_ = 0;
  std::string fault_;
  bool quit_ = false;
  bool started_ = false;
  bool real_time_ = false;
  std::thread thread_;
};

}  // namespace zvk::platform::keying
