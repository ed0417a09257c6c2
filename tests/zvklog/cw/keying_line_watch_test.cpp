// A keying port lost while keying, on the operating screen with the fake
// line: what a message does while it is lost, when the port is tried again,
// and the "KEY?" mark in the top row meanwhile.
#include "zvklog/cw/keying_line_watch.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/keying_timeline.h"
#include "support/operating_start.h"
#include "zvklog/cw/keyer_fixture.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using platform::LineState;

// F1's message, "CQ $ TEST", fails at the second key-down (PTT, the dash of
// the C, its key-up, then the dot).
constexpr std::size_t kFailsInTheFirstMessage = 4;
constexpr auto kMessageTime = 8s;

std::string Mark(const Harness& h) { return RowText(h.screen(), 1, 11, 14); }
std::string StatusArea(const Harness& h) { return RowText(h.screen(), 21, 60, 80) + RowText(h.screen(), 22, 60, 80); }

std::size_t TonesStarted(const Harness& h) {
  std::size_t started = 0;
  for (const auto& e : h.fake.speaker.events) started += e.hertz != 0;
  return started;
}

// Runs the QSO cycles on a ready station until the script runs out.
void Operate(Harness& h) {
  h.fake.keying.fail_at_set = kFailsInTheFirstMessage;
  const RunResult result = h.Run([](RunState& st) {
    StartOperating(st, ReadyStation);
    for (;;) RunQsoCycle(st);
  });
  EXPECT_TRUE(result.script_exhausted);
}

// While the port stays away a message keys nothing and sounds nothing (no
// side tone as if it were keyed): it says so, and the mark stays.
TEST(KeyingLineLost, AMessageWhileLostKeysAndSoundsNothing) {
  Harness h;
  std::string mark_while_lost;
  h.Press(Key::F1).Wait(1s);
  h.fake.keyboard.AddAction([&] { mark_while_lost = Mark(h); });
  h.Press(Key::F1).Wait(1s);
  Operate(h);
  EXPECT_EQ(mark_while_lost, "KEY?");
  EXPECT_EQ(h.fake.keying.events.size(), kFailsInTheFirstMessage - 1) << "nothing set after the failure";
  EXPECT_EQ(TonesStarted(h), 1u) << "the dash of the C alone";
  EXPECT_EQ(h.fake.keying.tries.size(), 1u) << "tried at the second message";
  EXPECT_NE(StatusArea(h).find("COM1: No such file or directory; not sent"), std::string::npos) << StatusArea(h);
  EXPECT_EQ(Mark(h), "KEY?");
  EXPECT_EQ(h.fake.keying.state, LineState::Idle);
}

// A port that answers again is taken up at the next message, which is keyed
// whole, and the mark goes.
TEST(KeyingLineLost, TriedAgainAtTheNextMessage) {
  Harness h;
  h.fake.keying.back_at = 500ms;
  h.Press(Key::F1).Wait(1s).Press(Key::F1).Wait(kMessageTime);
  Operate(h);
  const RunState& st = h.station();
  ASSERT_EQ(h.fake.keying.tries.size(), 1u);
  std::vector<Held> after_the_try;
  for (const Held& held : Timeline(h.fake.keying))
    if (held.from >= h.fake.keying.tries.front()) after_the_try.push_back(held);
  EXPECT_EQ(DecodeMessages(after_the_try, st.keyer.DotTable[st.settings.SpeedStep]),
            std::vector<std::string>{"CQ Q1OWN TEST"});
  EXPECT_EQ(Mark(h), "    ");
  EXPECT_EQ(h.fake.keying.state, LineState::Idle);
}

// While the operator waits the port is tried every few seconds, and the
// mark goes as soon as it answers; nothing is keyed by the tries.
TEST(KeyingLineLost, TriedEveryFewSecondsWhileTheOperatorWaits) {
  Harness h;
  h.fake.keying.back_at = 10s;
  std::string mark_before_back;
  h.Press(Key::F1).Wait(9s);
  h.fake.keyboard.AddAction([&] { mark_before_back = Mark(h); });
  h.Wait(4s);
  Operate(h);
  const auto& tries = h.fake.keying.tries;
  ASSERT_GE(tries.size(), 3u);
  EXPECT_GE(tries.front(), 3s) << "not at once after the loss";
  for (std::size_t i = 1; i < tries.size(); ++i) {
    EXPECT_GE(tries[i] - tries[i - 1], 3s);
    EXPECT_LE(tries[i] - tries[i - 1], 4s) << "the idle wait wakes at least once a second";
  }
  EXPECT_GE(tries.back(), 10s);
  EXPECT_LE(tries.back(), 14s);
  EXPECT_EQ(mark_before_back, "KEY?");
  EXPECT_EQ(Mark(h), "    ");
  EXPECT_EQ(h.fake.keying.events.size(), kFailsInTheFirstMessage - 1);
}

}  // namespace
}  // namespace zvk::testing
