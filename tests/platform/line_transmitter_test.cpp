// The real transmitter thread on the monotonic clock: every edge set in
// order with its own instant handed to the speaker, Esc's stop, a failing
// device and the shutdown. Nothing here asserts how late an edge was: the
// benchmark measures that.
#include "platform/keying/line_transmitter.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zvk::platform::keying {
namespace {

using namespace std::chrono_literals;

class LockedLine : public KeyingLine {
 public:
  std::string Open(int) override { return ""; }
  bool Set(LineState state) override {
    std::lock_guard lock(mutex);
    if (fail_from != 0 && states.size() + 1 >= fail_from) return false;
    states.push_back(state);
    times.push_back(MonoClock::now());
    return true;
  }
  std::string Failure() const override { return "COM1: Input/output error"; }
  void Release() override {}
  std::vector<LineState> Taken() {
    std::lock_guard lock(mutex);
    return states;
  }

  std::mutex mutex;
  std::vector<LineState> states;
  std::vector<MonoTime> times;
  std::size_t fail_from = 0;  // the Set that fails, counted from 1
};

class LockedSpeaker : public Speaker {
 public:
  void Tone(MonoTime at, int hertz) override {
    std::lock_guard lock(mutex);
    edges.emplace_back(at, hertz);
  }
  std::mutex mutex;
  std::vector<std::pair<MonoTime, int>> edges;
};

// Waits until the line holds count states (the thread sets them).
void WaitFor(LockedLine& line, std::size_t count) {
  const auto give_up = MonoClock::now() + 5s;
  while (line.Taken().size() < count && MonoClock::now() < give_up) std::this_thread::sleep_for(1ms);
}

class LineTransmitterTest : public ::testing::Test {
 protected:
  LockedLine line;
  LockedSpeaker speaker;
  LineTransmitter tx{line, speaker};
};

TEST_F(LineTransmitterTest, SetsEveryEdgeInOrderNotBeforeItsInstant) {
  const MonoTime t0 = MonoClock::now() + 5ms;
  const std::vector<LineEdge> edges = {{t0, LineState::Ptt, 0},
                                       {t0 + 2ms, LineState::KeyDown, 544},
                                       {t0 + 4ms, LineState::Ptt, 0},
                                       {t0 + 6ms, LineState::Ptt, 0},  // the same state: nothing to set
                                       {t0 + 8ms, LineState::KeyDown, 544},
                                       {t0 + 10ms, LineState::Idle, 0}};
  for (const auto& e : edges) tx.Queue(e);
  WaitFor(line, 5);
  tx.Shutdown();
  EXPECT_EQ(line.Taken(), (std::vector<LineState>{LineState::Ptt, LineState::KeyDown, LineState::Ptt,
                                                  LineState::KeyDown, LineState::Idle}));
  const std::size_t wanted[] = {0, 1, 2, 4, 5};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_GE(line.times[i], edges[wanted[i]].at) << i;
  // The tone edges carry the queued instants, not the moment they were set.
  EXPECT_EQ(speaker.edges, (std::vector<std::pair<MonoTime, int>>{
                               {t0 + 2ms, 544}, {t0 + 4ms, 0}, {t0 + 8ms, 544}, {t0 + 10ms, 0}}));
}

// Edges queued far ahead, more than the ring holds: Queue waits for room,
// and every edge is set once, in order.
TEST_F(LineTransmitterTest, EdgesBeyondTheRingWaitForRoomAndAllGoOut) {
  const std::size_t count = 3 * LineTransmitter::kRingSize + 1;
  const MonoTime t0 = MonoClock::now() + 5ms;
  for (std::size_t i = 0; i < count; ++i)
    tx.Queue({t0 + i * 20us, i % 2 ? LineState::Ptt : LineState::KeyDown, 0});
  WaitFor(line, count);
  const auto taken = line.Taken();
  ASSERT_EQ(taken.size(), count);
  for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(taken[i], i % 2 ? LineState::Ptt : LineState::KeyDown) << i;
}

// A station heard on the speaker: its tone edges sound, the line stays in
// the state the operator's transmission left it.
TEST_F(LineTransmitterTest, ToneOnlyEdgesLeaveTheLineAlone) {
  const MonoTime t0 = MonoClock::now() + 5ms;
  const std::vector<LineEdge> edges = {{t0, LineState::Ptt, 0},
                                       {t0 + 2ms, std::nullopt, 612},
                                       {t0 + 4ms, std::nullopt, 0},
                                       {t0 + 6ms, LineState::KeyDown, 544}};
  for (const auto& e : edges) tx.Queue(e);
  WaitFor(line, 2);
  tx.Shutdown();
  EXPECT_EQ(line.Taken(), (std::vector<LineState>{LineState::Ptt, LineState::KeyDown, LineState::Idle}));
  EXPECT_EQ(speaker.edges, (std::vector<std::pair<MonoTime, int>>{
                               {t0 + 2ms, 612}, {t0 + 4ms, 0}, {t0 + 6ms, 544}, speaker.edges.back()}));
}

TEST_F(LineTransmitterTest, StopWhileKeyDownKeepsTheKeyUpAndDropsTheRest) {
  const MonoTime t0 = MonoClock::now();
  tx.Queue({t0, LineState::KeyDown, 544});
  tx.Queue({t0 + 50ms, LineState::Ptt, 0});
  tx.Queue({t0 + 100ms, LineState::KeyDown, 544});
  tx.Queue({t0 + 150ms, LineState::Ptt, 0});
  WaitFor(line, 1);
  EXPECT_EQ(tx.StopAfterElement(), t0 + 50ms);
  WaitFor(line, 2);
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(line.Taken(), (std::vector<LineState>{LineState::KeyDown, LineState::Ptt}));
}

TEST_F(LineTransmitterTest, StopWithTheKeyUpDropsEverythingAtOnce) {
  const MonoTime t0 = MonoClock::now();
  tx.Queue({t0, LineState::Ptt, 0});
  tx.Queue({t0 + 10s, LineState::KeyDown, 544});  // the thread waits for it
  WaitFor(line, 1);
  const MonoTime stopped = tx.StopAfterElement();
  EXPECT_LT(stopped, t0 + 1s);
  tx.Queue({stopped, LineState::Idle, 0});  // woken for the new head, not held to the dropped edge
  WaitFor(line, 2);
  EXPECT_EQ(line.Taken(), (std::vector<LineState>{LineState::Ptt, LineState::Idle}));
}

TEST_F(LineTransmitterTest, FailingDeviceDropsTheQueueAndTellsOnce) {
  line.fail_from = 2;
  const MonoTime t0 = MonoClock::now();
  tx.Queue({t0, LineState::Ptt, 0});
  tx.Queue({t0 + 1ms, LineState::KeyDown, 544});
  tx.Queue({t0 + 2ms, LineState::Ptt, 0});
  std::string fault;
  for (int i = 0; i < 1000 && fault.empty(); ++i) {
    fault = tx.TakeFault();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(fault, "COM1: Input/output error");
  EXPECT_EQ(tx.TakeFault(), "");
  EXPECT_EQ(line.Taken(), std::vector<LineState>{LineState::Ptt});
}

TEST_F(LineTransmitterTest, ShutdownLeavesTheLineIdleAndTheToneOff) {
  tx.Queue({MonoClock::now(), LineState::KeyDown, 544});
  tx.Queue({MonoClock::now() + 10s, LineState::Ptt, 0});
  WaitFor(line, 1);
  tx.Shutdown();
  EXPECT_EQ(line.Taken().back(), LineState::Idle);
  ASSERT_FALSE(speaker.edges.empty());
  EXPECT_EQ(speaker.edges.back().second, 0);
}

}  // namespace
}  // namespace zvk::platform::keying
