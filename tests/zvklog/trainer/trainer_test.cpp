// The simulated stations: who answers, what they send and how it sounds.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::HeardTexts;
using testing::HeardTransmissions;
using testing::ScriptedHarness;
using testing::SetStation;
using testing::StartTraining;

struct ReplyCase {
  int cue;
  int b;
  const char* heard;  // decoded from the speaker; "" for silence
  int cue_after;
  bool leaves;
};

class Reply : public ::testing::TestWithParam<ReplyCase> {};

// Every row of the reply table, drawn and played: station Q2XYZ sends
// "ZVK-1T5" (member 105 with its zeros cut to T) to Q1OWN.
TEST_P(Reply, IsPlayedForItsCueAndDraw) {
  const ReplyCase c = GetParam();
  ScriptedHarness s;
  s.random.Queue(static_cast<std::uint32_t>(c.b));
  bool transmitted = false;
  s.Run([&](RunState& st) {
    StartTraining(st);
    SetStation(st, "Q2XYZ", "ZVK-1T5");
    st.keyer.TrainerCue = c.cue;
    transmitted = TrainerTurn(st);
  });
  const auto& st = s.h.station();
  const auto heard = HeardTexts(s.h.fake.speaker.events);
  if (*c.heard) {
    EXPECT_EQ(heard, std::vector<std::string>{c.heard});
  } else {
    EXPECT_TRUE(heard.empty());
  }
  EXPECT_EQ(transmitted, *c.heard != 0);
  EXPECT_EQ(st.keyer.TrainerCue, c.cue_after);
  EXPECT_EQ(st.operating.Qso.Simulated.StationCall.empty(), c.leaves);
  EXPECT_EQ(s.random.Drained(), c.cue % 2 == 1) << "nothing drawn for a cue without replies";
  EXPECT_TRUE(s.h.fake.keying.events.empty()) << "nothing of the station reaches the keying line";
}

std::vector<ReplyCase> AllReplies() {
  std::vector<ReplyCase> cases;
  for (int b = 0; b < 16; ++b) {
    cases.push_back({1, b, b <= 2 ? "DE Q2XYZ" : "Q2XYZ", 2, false});
    static const char* kThree[16] = {"NR 5NN ZVK1T5", "UR 5NN ZVK1T5", "TU 5NN ZVK1T5", "CFM 5NN ZVK1T5"};
    cases.push_back({3, b, b <= 3 ? kThree[b] : b <= 13 ? "5NN ZVK1T5" : b == 14 ? "?" : "NR ?", b <= 13 ? 4 : 2,
                     false});
    cases.push_back({5, b, b == 0 ? "QRZ? Q2XYZ" : "Q1OWN 5NN ZVK1T5", b == 0 ? 4 : 6, false});
    static const char* kSeven[16] = {"?",           "NR ?",          "TU",          "CFM",
                                     "QSL",         "CFM TU",        "QSL TU",      "TU TEST Q2XYZ",
                                     "CFM Q2XYZ TEST", "QSL TEST Q2XYZ", "CFM TU Q2XYZ TEST", "QSL TU Q2XYZ TEST",
                                     "TU 73 TEST Q2XYZ", "CFM 73 Q2XYZ TEST", "73 TEST Q2XYZ", "CFM GL Q2XYZ TEST"};
    cases.push_back({7, b, kSeven[b], b <= 1 ? 6 : 0, b >= 2});
    for (int even : {2, 4, 6, 8}) cases.push_back({even, b, "", even, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, Reply, ::testing::ValuesIn(AllReplies()), [](const auto& info) {
  return "cue" + std::to_string(info.param.cue) + "_b" + std::to_string(info.param.b);
});

TEST(Reply, LongerThan18CharactersIsCut) {
  ScriptedHarness s;
  s.Run([&](RunState& st) {
    StartTraining(st);
    SetStation(st, "Q2ABCDEFGHI", "ZVK-12");
    // "CFM TU Q2ABCDEFGHI TEST" has 23 characters.
    EXPECT_EQ(ComposeReply(st, 7, 10).text, "CFM TU Q2ABCDEFGHI");
    st.settings.OwnCall = "Q1OWNOWNOWN";
    EXPECT_EQ(ComposeReply(st, 5, 1).text, "Q1OWNOWNOWN 5NN ZV");
  });
}

TEST(TrainerTurn, NobodyAnswersOnTheDrawOf10) {
  ScriptedHarness s;
  s.random.Queue(10);
  bool transmitted = true;
  s.Run([&](RunState& st) {
    StartTraining(st, [](RunState& x) { AddStationList(x, {"Q2AB"}); });
    st.keyer.TrainerCue = 1;
    transmitted = TrainerTurn(st);
  });
  EXPECT_FALSE(transmitted);
  EXPECT_TRUE(s.h.station().operating.Qso.Simulated.StationCall.empty());
  EXPECT_EQ(s.h.station().keyer.TrainerCue, 1);
  EXPECT_TRUE(HeardTexts(s.h.fake.speaker.events).empty());
}

// The station sounds at its own tone, element by element at its own speed,
// after the PTT delay, and is silent at the end.
TEST(TrainerTurn, PlaysAtTheStationsToneAndSpeed) {
  ScriptedHarness s;
  s.random.Queue(3);
  s.Run([&](RunState& st) {
    StartTraining(st);
    SetStation(st, "Q2E", "001", 12, 612);
    st.keyer.TrainerCue = 1;
    TrainerTurn(st);
  });
  const auto& st = s.h.station();
  const auto heard = HeardTransmissions(s.h.fake.speaker.events);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].text, "Q2E");
  EXPECT_EQ(heard[0].hertz, 612);
  EXPECT_EQ(heard[0].unit, st.keyer.DotTable[12]);
  EXPECT_EQ(heard[0].start, st.keyer.PttDelay);
  EXPECT_EQ(s.h.fake.speaker.events.back().hertz, 0);
  // Q (4 elements), 2 (5), E (1): on and off for each, 1 unit after each
  // element and 2 more after each character.
  const auto units = (3 + 3 + 1 + 3 + 4) + (1 + 1 + 3 + 3 + 3 + 5) + (1 + 1) + 3 * 2;
  EXPECT_EQ(s.h.fake.clock.Elapsed(), st.keyer.PttDelay + units * st.keyer.DotTable[12]);
}

}  // namespace
}  // namespace zvk
