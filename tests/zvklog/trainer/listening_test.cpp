// Keys pressed while a simulated station sends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::HeardTexts;
using testing::ScriptedHarness;
using testing::SetStation;
using testing::StartTraining;
using testing::Steps;

// One row of the table: keys go in while the station is sending, and the other fields state what
// must be left once its turn is over.
struct ListenCase {
  const char* name;
  Steps keys;  // pressed 300 ms into the station's "Q2XYZ", inside its Q
  bool cut_off;
  // The queue in key order: the F keys here queue their own number (F2 gives 2, F10 gives 10),
  // while plus and PgDn give 22, Ins and PgUp 21, minus 23.
  std::vector<std::uint8_t> queued;
  const char* call_field;
};

class WhileListening : public ::testing::TestWithParam<ListenCase> {};

TEST_P(WhileListening, KeysTypeQueueOrCutTheStationOff) {
  const ListenCase& c = GetParam();
  ScriptedHarness s;
  s.random.Queue(3);  // the reply to cue 1: the call alone
  // Scripted before Run, because the keys have to arrive on the virtual clock while TrainerTurn is
  // still sending.
  s.h.Wait(300ms).Play(c.keys);
  s.Run([&](RunState& st) {
    StartTraining(st);
    SetStation(st, "Q2XYZ", "ZVK-105", 10);
    st.keyer.TrainerCue = 1;
    // The turn is called directly, so what the keys queued is still in RequestQueue for the checks
    // below.
    TrainerTurn(st);
  });
  const RunState& st = s.h.station();
  EXPECT_TRUE(s.h.keys().Exhausted()) << "every key was read";
  EXPECT_EQ(st.keyer.RequestQueue, c.queued);
  EXPECT_EQ(st.entry.CallField, c.call_field);
  const auto heard = HeardTexts(s.h.fake.speaker.events);
  // Even a cut-off station gives one text, the fragment sent before the key; the assertion also
  // guards heard[0].
  ASSERT_EQ(heard.size(), 1u);
  if (c.cut_off) {
    EXPECT_NE(heard[0], "Q2XYZ");
    // Silent from the key on.
    const auto& last = s.h.fake.speaker.events.back();
    EXPECT_EQ(last.hertz, 0);
    EXPECT_LE(last.at, 300ms + 1ms);
  } else {
    EXPECT_EQ(heard[0], "Q2XYZ");
  }
  // The cue moves from 1 to 2 whether or not the station was cut off.
  EXPECT_EQ(st.keyer.TrainerCue, 2);
}

// In "call edited", q2xz is typed, Left and Del remove the z, then Home and d put a D in front:
// DQ2X, in capitals. In the Esc row, Ins first queues 21, so the empty queue shows that Esc
// cleared it. Ins with PgUp shows that a repeated request is kept twice.
INSTANTIATE_TEST_SUITE_P(
    Keys, WhileListening,
    ::testing::Values(ListenCase{"F2 cuts off and queues its message", {Key::F2}, true, {2}, ""},
                      ListenCase{"F10 queues Enter", {Key::F10}, true, {10}, ""},
                      ListenCase{"plus queues the TU and log", {"+"}, true, {22}, ""},
                      ListenCase{"Esc stops and empties the queue", {Key::Ins, Key::Esc}, true, {}, ""},
                      ListenCase{"typed call", {"q2x"}, false, {}, "Q2X"},
                      ListenCase{"Enter and minus queue", {Key::Enter, "-"}, false, {10, 23}, ""},
                      ListenCase{"Ins and PgUp queue the report", {Key::Ins, Key::PgUp}, false, {21, 21}, ""},
                      ListenCase{"PgDn queues the TU", {Key::PgDn}, false, {22}, ""},
                      ListenCase{"call edited", {"q2xz", Key::Left, Key::Del, Key::Home, "d"}, false, {}, "DQ2X"},
                      ListenCase{"Alt+W empties the fields", {"q2x", Key::AltW}, false, {}, ""},
                      ListenCase{"others ignored", {Key::ShiftF1, Key::AltE, Key::CtrlF9, Key::F12}, false, {}, ""}),
    testing::ByCaseName());

// A station cut off during the PTT delay is not heard at all.
TEST(WhileListening, AStopBeforeTheFirstElementLeavesItSilent) {
  ScriptedHarness s;
  s.random.Queue(3);
  // At 10 ms no element has sounded, unlike the 300 ms above, so HeardTexts has no fragment to
  // return.
  s.h.Wait(10ms).Press(Key::F1);
  s.Run([&](RunState& st) {
    StartTraining(st);
    SetStation(st, "Q2XYZ", "ZVK-105");
    st.keyer.TrainerCue = 1;
    TrainerTurn(st);
  });
  EXPECT_TRUE(HeardTexts(s.h.fake.speaker.events).empty());
  // The F1 message stays queued although the station was never heard.
  EXPECT_EQ(s.h.station().keyer.RequestQueue, std::vector<std::uint8_t>{1});
}

}  // namespace
}  // namespace zvk
