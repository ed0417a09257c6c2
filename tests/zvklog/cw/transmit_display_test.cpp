// What the status area shows while the station transmits, seen on the
// operating screen at instants during the transmission: the on-air mark,
// the text with what is keyed so far marked, the queued requests and a
// refused one, the labels given back, and the keyer's one notice that it
// keys without real-time priority.
#include "zvklog/cw/transmit_display.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/operating_start.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/qso_cycle.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using namespace screen;
using namespace operating_layout;

// The screen as it stood after each part of the script.
struct Looks {
  std::vector<TextScreen> at;
};

void PlayLookingAfterEach(Harness& h, Looks& looks, const std::vector<Steps>& parts) {
  for (const Steps& part : parts) {
    h.Play(part);
    h.keys().AddAction([&h, &looks] { looks.at.push_back(h.screen()); });
  }
}

void Operate(Harness& h, const std::function<void(RunState&)>& setup = {}) {
  const RunResult result = h.Run([&](RunState& st) {
    StartOperating(st, [&](RunState& s) {
      ReadyStation(s);
      if (setup) setup(s);
    });
    for (;;) RunQsoCycle(st);
  });
  EXPECT_TRUE(result.script_exhausted) << Dump(h.screen());
}

// The text row from column 64: which characters are in the colours of what
// is keyed ("k") and which in those of what is still to go out ("-").
std::string KeyedMarks(const TextScreen& s, std::size_t length) {
  std::string marks;
  for (std::size_t i = 0; i < length; ++i) {
    const Cell& cell = s.At(kTransmitText.rect.x1 + static_cast<int>(i), kTransmitText.rect.y1);
    const bool keyed = cell.Foreground() == kKeyedText.text && cell.Background() == kKeyedText.background;
    const bool to_go = cell.Foreground() == kTransmitText.text && cell.Background() == kTransmitText.background;
    marks += keyed ? 'k' : to_go ? '-' : '?';
  }
  return marks;
}

void ExpectLabelsBack(const TextScreen& s) {
  EXPECT_TRUE(BlankIn(s, 60, 21, 80, 21));
  EXPECT_TRUE(TextAt(s, 60, 22, " FuncKeys:   ", Cyan, Black));
  EXPECT_TRUE(TextAt(s, 73, 22, "28 WpM", Cyan, Black));
}

// F1 ("CQ $ TEST") at 28 WpM: C is keyed from 30 ms to 630 ms, Q from 630
// ms, and the message ends at 5.5 s; F3 and F5 pressed during it follow.
TEST(TransmitDisplay, ShowsTheMessageGoingOutWhatIsKeyedAndWhatIsQueued) {
  Harness h;
  Looks looks;
  PlayLookingAfterEach(h, looks, {{Key::F1, Pause{400ms}}, {Key::F3, Key::F5, Pause{2s}}, {Pause{20s}}});
  Operate(h);
  ASSERT_EQ(looks.at.size(), 3u);

  const TextScreen& first = looks.at[0];
  EXPECT_TRUE(TextAt(first, 60, 21, " TX ", White, Red));
  EXPECT_TRUE(TextAt(first, 64, 21, "CQ Q1OWN TEST    "));
  EXPECT_EQ(KeyedMarks(first, 17), "k----------------");
  EXPECT_TRUE(TextAt(first, 60, 22, " FuncKeys:", Cyan, Black)) << "nothing queued yet";

  const TextScreen& later = looks.at[1];
  EXPECT_TRUE(TextAt(later, 60, 21, " TX ", White, Red));
  EXPECT_EQ(KeyedMarks(later, 17), "kkkkk------------") << "CQ Q1 keyed by 2.4 s";
  EXPECT_TRUE(TextAt(later, 60, 22, " F3 F5       ", White, Black));
  EXPECT_TRUE(TextAt(later, 73, 22, "28 WpM")) << "the speed stays in view";

  ExpectLabelsBack(looks.at[2]);
  EXPECT_EQ(h.fake.keying.state, platform::LineState::Idle);
}

// A text longer than its row: the part in view follows the keying, with
// the end of the text in view at its end.
TEST(TransmitDisplay, ALongTextMovesInViewAsItIsKeyed) {
  Harness h;
  Looks looks;
  PlayLookingAfterEach(h, looks, {{Key::F1, Pause{7700ms}}});
  h.Wait(20s);
  Operate(h, [](RunState& st) { MessageSlotToEdit(st, 1) = "CQ $ $ TEST"; });
  ASSERT_EQ(looks.at.size(), 1u);
  // "CQ Q1OWN Q1OWN TEST" is 19 characters; its T is keyed from 7.57 s to
  // 7.83 s, and the last 17 are in view.
  EXPECT_TRUE(TextAt(looks.at[0], 64, 21, " Q1OWN Q1OWN TEST"));
  EXPECT_EQ(KeyedMarks(looks.at[0], 17), "kkkkkkkkkkkkkk---");
}

// Ten requests queued: the eleventh is refused, heard as a short low tone
// and shown in place of the queue until a request is taken from it.
TEST(TransmitDisplay, ARefusedEleventhRequestIsShown) {
  Harness h;
  Looks looks;
  Steps ten{Key::F1, Pause{300ms}};
  ten.insert(ten.end(), 10, Key::F3);
  PlayLookingAfterEach(h, looks, {ten, {Key::F5, Pause{100ms}}, {Key::Esc, Pause{2s}}});
  Operate(h);
  ASSERT_EQ(looks.at.size(), 3u);
  EXPECT_TRUE(TextAt(looks.at[0], 60, 22, " F3 F3 F3 +7 ", White, Black));
  EXPECT_TRUE(TextAt(looks.at[1], 60, 22, " QUEUE FULL  ", Yellow, Red));
  bool refusal_heard = false;
  for (const auto& e : h.fake.speaker.events) refusal_heard = refusal_heard || e.hertz == 330;
  EXPECT_TRUE(refusal_heard);
  ExpectLabelsBack(looks.at[2]);
}

// Keyboard sending holds PTT for the whole mode: the mark shows from its
// start, each character as it is keyed.
TEST(TransmitDisplay, KeyboardSendingShowsWhatIsKeyed) {
  Harness h;
  Looks looks;
  PlayLookingAfterEach(h, looks, {{Key::AltK, Pause{100ms}}, {"CQ", Pause{2s}}, {Key::Esc, Pause{1s}}});
  Operate(h);
  ASSERT_EQ(looks.at.size(), 3u);
  EXPECT_TRUE(TextAt(looks.at[0], 60, 21, " TX ", White, Red));
  EXPECT_TRUE(TextAt(looks.at[0], 60, 22, " KeyBoard:", White, Black));
  EXPECT_TRUE(TextAt(looks.at[1], 64, 21, "CQ   "));
  EXPECT_EQ(KeyedMarks(looks.at[1], 3), "kk-");
  ExpectLabelsBack(looks.at[2]);
}

// Without real-time priority the keyer says so at its first transmission,
// and only then.
TEST(TransmitDisplay, NoRealTimePriorityIsToldOnce) {
  constexpr const char* kNotice = "Keying not real-time: see README, rtprio/setcap";
  for (const bool real_time : {true, false}) {
    SCOPED_TRACE(real_time ? "real-time" : "not real-time");
    Harness h;
    h.fake.transmitter.real_time = real_time;
    Looks looks;
    PlayLookingAfterEach(h, looks, {{Key::F3, Pause{3s}}});
    h.keys().AddAction([&h] { ClearRegion(h.station().screen(), kRealTimeNotice); });
    PlayLookingAfterEach(h, looks, {{Key::F3, Pause{3s}}});
    Operate(h);
    ASSERT_EQ(looks.at.size(), 2u);
    if (real_time) {
      EXPECT_FALSE(TextAt(looks.at[0], 12, 22, kNotice));
    } else {
      EXPECT_TRUE(TextAt(looks.at[0], 12, 22, kNotice, Yellow, Blue));
    }
    EXPECT_FALSE(TextAt(looks.at[1], 12, 22, kNotice)) << "said once";
  }
}

}  // namespace
}  // namespace zvk::testing
