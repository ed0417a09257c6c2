// The trainer in the keyboard loop: the operator's keys send, the station
// answers on the speaker, and what it answers follows what was sent.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/keying_timeline.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/startup/startup.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer_fixture.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// Time enough for a message and the reply to it at the speeds used here
// (the operator at 28 WpM, the stations at their slowest, 18 WpM).
constexpr auto kMessageTime = 20s;

// One station in the list: Q2XYZ, member 105.
void TrainingStation(RunState& st) { AddStationList(st, {"Q2XYZ     105"}); }

struct Trained {
  Texts sent;                 // what the keying line sent
  std::vector<Heard> heard;   // what the stations sent on the speaker
  std::size_t logged = 0;
};

Trained Train(ScriptedHarness& s, const std::function<void(RunState&)>& setup = {}) {
  const OperatingRun run = RunOperating(s.h, s.platform, [&](RunState& st) {
    ReadyStation(st);
    TrainingSettings(st);
    TrainingStation(st);
    if (setup) setup(st);
  });
  EXPECT_TRUE(run.result.script_exhausted);
  const RunState& st = s.h.station();
  return {DecodeMessages(Timeline(s.h.fake.keying), st.keyer.DotTable[st.settings.SpeedStep]),
          HeardTransmissions(s.h.fake.speaker.events), st.log.Count()};
}

Texts TextsOf(const std::vector<Heard>& heard) {
  Texts texts;
  for (const auto& h : heard) texts.push_back(h.text);
  return texts;
}

TEST(TrainingFlow, ACqIsAnsweredByAStationOfTheListAtItsTone) {
  ScriptedHarness s;
  s.h.Press(Key::F1).Wait(kMessageTime);
  const Trained run = Train(s);
  EXPECT_EQ(run.sent, Texts{"CQ Q1OWN TEST"});
  ASSERT_EQ(run.heard.size(), 1u);
  EXPECT_TRUE(run.heard[0].text == "Q2XYZ" || run.heard[0].text == "DE Q2XYZ") << run.heard[0].text;
  EXPECT_GE(run.heard[0].hertz, 400);
  EXPECT_LE(run.heard[0].hertz, 699);
  const RunState& st = s.h.station();
  EXPECT_EQ(st.keyer.TrainerCue, 2);
  // Heard after the CQ: the keying line idle all the while.
  EXPECT_GT(run.heard[0].start, Timeline(s.h.fake.keying).back().from);
}

// Call and report with Ins: the station sends its report and exchange, its
// zeros cut the one way drawn for it; the QSO logged with plus, the next
// station calls by itself.
TEST(TrainingFlow, AWholeCqQsoAndTheNextCallerWithoutAKey) {
  ScriptedHarness s;
  s.random.Queue(0);   // someone answers the CQ
  s.random.Queue(0);   // the first station of the list
  s.random.Queue(3);   // its zeros cut to O
  s.random.Queue(100); // tone 500 Hz
  s.random.Queue(0);   // at TrainerSpeedStep
  s.random.Queue(5);   // the call alone
  s.random.Queue(5);   // "5NN" and the exchange
  s.h.Press(Key::F1).Wait(kMessageTime).Type("Q2XYZ").Press(Key::Ins).Wait(kMessageTime);
  // The exchange the list knows is in the field already; typed over it.
  s.h.Press(Key::Esc).Type("ZVK105").Press(Key::Char('+')).Wait(3 * kMessageTime);
  const Trained run = Train(s);
  EXPECT_EQ(run.sent, (Texts{"CQ Q1OWN TEST", "Q2XYZ 599 001", "TU Q1OWN"}));
  const Texts heard = TextsOf(run.heard);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0], "Q2XYZ");
  EXPECT_EQ(heard[1], "5NN ZVK1O5");
  EXPECT_TRUE(heard[2] == "Q2XYZ" || heard[2] == "DE Q2XYZ") << "the next caller: " << heard[2];
  EXPECT_EQ(run.logged, 1u);
  EXPECT_EQ(s.h.folder.Read("Q1OWN.ubn"), "") << "nothing wrong, nothing listed (no list made here)";
  EXPECT_EQ(s.h.station().keyer.TrainerCue, 2);
}

TEST(TrainingFlow, F2CutsTheStationOffAndItsMessageGoesOut) {
  ScriptedHarness s;
  for (std::uint32_t v : {0u, 0u, 0u, 100u, 0u, 5u, 5u}) s.random.Queue(v);
  // The CQ ends at 5.5 s and the station sends its call until about 9 s.
  s.h.Press(Key::F1).Wait(6500ms).Press(Key::F2).Wait(kMessageTime);
  const Trained run = Train(s);
  const Texts heard = TextsOf(run.heard);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NE(heard[0], "Q2XYZ") << "cut off";
  EXPECT_EQ(run.sent, (Texts{"CQ Q1OWN TEST", "599 001"}));
  // F2 as a request after the call sets the cue for the report: it comes.
  EXPECT_EQ(heard[1], "5NN ZVK1T5");
  EXPECT_GT(run.heard[1].start, Timeline(s.h.fake.keying).back().from);
}

// The exchange the list knows is filled in by Ins; plus while the station
// still sends cuts it off and its request logs the QSO at once.
TEST(TrainingFlow, PlusWhileTheStationSendsLogsThroughItsRequest) {
  ScriptedHarness s;
  for (std::uint32_t v : {0u, 0u, 0u, 100u, 0u, 5u, 5u}) s.random.Queue(v);
  s.h.Press(Key::F1).Wait(kMessageTime).Type("Q2XYZ").Press(Key::Ins).Wait(10s);
  s.h.Press(Key::Char('+')).Wait(kMessageTime);
  const Trained run = Train(s, [](RunState& st) { st.training.settings.fill = true; });
  EXPECT_EQ(run.sent, (Texts{"CQ Q1OWN TEST", "Q2XYZ 599 001", "TU Q1OWN"}));
  const Texts heard = TextsOf(run.heard);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_NE(heard[1], "5NN ZVK1T5") << "cut off";
  EXPECT_EQ(run.logged, 1u);
  EXPECT_NE(s.h.folder.Read("Q1OWN.LOG").find("Q2XYZ        599 ZVK-105"), std::string::npos);
}

// Without the fill the trainee copies the exchange: the station list's
// number is not put in for him.
TEST(TrainingFlow, WithoutTheFillTheKnownExchangeStaysOut) {
  ScriptedHarness s;
  for (std::uint32_t v : {0u, 0u, 0u, 100u, 0u, 5u, 5u}) s.random.Queue(v);
  s.h.Press(Key::F1).Wait(kMessageTime).Type("Q2XYZ").Press(Key::Ins).Wait(10s);
  Train(s);
  EXPECT_EQ(s.h.station().entry.ExchangeField, "");
}

// Search and pounce in the QUIB style: the typed call is the station, and
// it answers the own call with the report and its exchange.
TEST(TrainingFlow, SearchAndPounceTakesTheTypedCall) {
  ScriptedHarness s;
  for (std::uint32_t v : {5u, 0u, 100u, 0u, 1u}) s.random.Queue(v);
  s.h.Type("Q2XYZ").Press(Key::Enter).Wait(kMessageTime);
  const Trained run = Train(s, [](RunState& st) {
    st.keyer.Style = KeyboardStyle::Quib;
    st.keyer.Cq = CqMode::Search;
  });
  EXPECT_EQ(run.sent, Texts{"DE Q1OWN"});
  EXPECT_EQ(TextsOf(run.heard), Texts{"Q1OWN 5NN ZVK1T5"});
  EXPECT_EQ(s.h.station().keyer.TrainerCue, 6);
}

// The minus key leaves the cue at 7: the station's final reply comes
// before the QSO is stored, and a station that left is compared with nothing.
TEST(TrainingFlow, MinusGetsTheFinalReplyAndALeftStationListsNoMistake) {
  for (const std::uint32_t b : {0u, 7u}) {
    ScriptedHarness s;
    for (std::uint32_t v : {0u, 0u, 0u, 100u, 0u, 5u, 5u, b}) s.random.Queue(v);
    s.h.Press(Key::F1).Wait(kMessageTime).Type("Q2XYZ").Press(Key::Ins).Wait(kMessageTime);
    s.h.Press(Key::Esc).Type("ZVK106").Press(Key::Char('-')).Wait(kMessageTime);
    const Trained run = Train(s, [](RunState& st) { OpenMistakesList(st); });
    const Texts heard = TextsOf(run.heard);
    ASSERT_EQ(heard.size(), 3u) << b;
    EXPECT_EQ(heard[2], b == 0 ? "?" : "TU TEST Q2XYZ");
    EXPECT_EQ(run.logged, 1u);
    const auto list = s.h.folder.ReadLines("Q1OWN.ubn");
    // The station that stayed (a repeat asked) is compared; the one that left is not.
    EXPECT_EQ(list.size(), b == 0 ? 6u : 5u) << b;
  }
}

}  // namespace
}  // namespace zvk::testing
