// Which station the trainer puts on the frequency, and how it sends.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/text.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::StartTraining;

// Picks a station for each seed, on a station set up by setup.
template <typename Check>
void ForEachPick(const std::function<void(RunState&)>& setup, int picks, Check check) {
  Harness h;
  h.Run([&](RunState& st) {
    StartTraining(st);
    setup(st);  // after the screen is drawn: drawing the speed sets TrainerSpeedStep from it
    for (int i = 0; i < picks; ++i) {
      st.operating.Qso.Simulated = {};
      PickStation(st);
      check(st.operating.Qso.Simulated);
    }
  });
}

void LogQsos(RunState& st, int count) {
  for (int i = 0; i < count; ++i)
    AddQsoRecord(st, {.date = "2003-04-26", .band = 4, .mode = kCw, .hour = "12", .minute = "00",
                      .call = Field("Q9Q" + std::to_string(i), 11), .sent = Field("001", 8),
                      .received = Field("005", 8), .score = QsoScore{" 5", "    "}});
}

TEST(PickStation, TakesStationsOfTheListWithTheirExchanges) {
  std::set<std::string> calls;
  ForEachPick([](RunState& st) { AddStationList(st, {"Q2AA      12", "Q2BB      1000", "Q2CC"}); }, 200,
              [&](const SimulatedStation& sim) {
                calls.insert(sim.StationCall);
                EXPECT_EQ(sim.PickedCall, sim.StationCall);
                // Q2CC has no number: a serial, with no QSOs logged 001.
                const std::map<std::string, std::string> exchanges{
                    {"Q2AA", "ZVK-12"}, {"Q2BB", "ZVK-1000"}, {"Q2CC", "001"}};
                EXPECT_EQ(sim.TrueExchange, exchanges.at(sim.StationCall));
              });
  EXPECT_EQ(calls, (std::set<std::string>{"Q2AA", "Q2BB", "Q2CC"}));
}

// The zeros of one station's exchange are all sent as one cut character;
// T, O and 0 are all drawn over many stations.
TEST(PickStation, CutsEveryZeroOfAnExchangeTheSameWay) {
  std::set<std::string> sent;
  ForEachPick([](RunState& st) { AddStationList(st, {"Q2BB      1000"}); }, 200, [&](const SimulatedStation& sim) {
    EXPECT_EQ(sim.TrueExchange, "ZVK-1000");
    sent.insert(sim.SentExchange);
  });
  EXPECT_EQ(sent, (std::set<std::string>{"ZVK-1TTT", "ZVK-1OOO", "ZVK-1000"}));
}

TEST(PickStation, SerialLiesNearTheOwnQsoCountByTheFourthCharacterOfTheCall) {
  struct Case {
    const char* call;
    int low, high;
  };
  // With 40 QSOs: h is 0 to 19; "Q2AB" has an even 4th character ("B" 66),
  // "Q2AA" an odd one ("A" 65), "Q2A" a blank (32, even).
  for (const Case c : {Case{"Q2AB", 41, 60}, Case{"Q2AA", 22, 41}, Case{"Q2A", 41, 60}}) {
    std::set<int> serials;
    ForEachPick(
        [&](RunState& st) {
          AddStationList(st, {c.call});
          LogQsos(st, 40);
        },
        400, [&](const SimulatedStation& sim) {
          ASSERT_TRUE(std::regex_match(sim.TrueExchange, std::regex("[0-9]{3}"))) << sim.TrueExchange;
          serials.insert(std::stoi(sim.TrueExchange));
        });
    EXPECT_EQ(*serials.begin(), c.low) << c.call;
    EXPECT_EQ(*serials.rbegin(), c.high) << c.call;
  }
}

TEST(PickStation, SpeedsLieFromTrainerSpeedStepUpToElevenStepsFaster) {
  struct Case {
    int trainer_step, fastest, slowest;
  };
  for (const Case c : {Case{19, 8, 19}, Case{10, 1, 10}, Case{14, 3, 14}, Case{25, 14, 25}, Case{5, 1, 5}}) {
    std::set<int> speeds;
    std::set<int> tones;
    ForEachPick(
        [&](RunState& st) {
          AddStationList(st, {"Q2AA"});
          st.settings.TrainerSpeedStep = c.trainer_step;
        },
        1000, [&](const SimulatedStation& sim) {
          speeds.insert(sim.StationSpeed);
          tones.insert(sim.Tone);
        });
    EXPECT_EQ(*speeds.begin(), c.fastest) << c.trainer_step;
    EXPECT_EQ(*speeds.rbegin(), c.slowest) << c.trainer_step;
    EXPECT_GE(*tones.begin(), 400);
    EXPECT_LE(*tones.rbegin(), 699);
  }
}

// A typed call is the station; its member number is the one listed for
// exactly that call, never one of a longer call that begins with it.
TEST(PickStation, ATypedCallGetsTheMemberNumberListedForItOnly) {
  struct Case {
    const char* typed;
    const char* exchange;
  };
  for (const Case c : {Case{"Q2AB", "ZVK-7"}, Case{"Q2A", "001"}, Case{"Q2ABC/P", "ZVK-9"}, Case{"Q2X", "001"}}) {
    ForEachPick(
        [&](RunState& st) {
          AddStationList(st, {"Q2ABC     5", "Q2AB      7", "Q2ABC/P   9"});
          st.entry.CallField = c.typed;
        },
        1, [&](const SimulatedStation& sim) {
          EXPECT_EQ(sim.StationCall, c.typed);
          EXPECT_EQ(sim.PickedCall, c.typed);
          EXPECT_EQ(sim.TrueExchange, c.exchange) << c.typed;
        });
  }
}

TEST(PickStation, AnEmptyIndexGivesPlausibleCallsOfItsOwnMostlySerials) {
  struct Case {
    const char* name;
    std::vector<std::string> dxcc;
    std::regex call;
  };
  const Case cases[] = {
      {"prefixes of DXCC.lst", {"E DL,9A,HB0", "N K,VE"}, std::regex("(DL[0-9]|9A[0-9]|HB0|K[0-9]|VE[0-9])[A-Z]{1,3}")},
      {"no DXCC.lst", {}, std::regex("[A-Z0-9]{1,2}[0-9][A-Z]{1,3}")},
  };
  for (const Case& c : cases) {
    int members = 0, picks = 1000;
    std::set<std::string> calls;
    ForEachPick([&](RunState& st) { st.scoring.DxccList = BuildDxccList(c.dxcc); }, picks,
                [&](const SimulatedStation& sim) {
                  EXPECT_TRUE(std::regex_match(sim.StationCall, c.call)) << c.name << ": " << sim.StationCall;
                  calls.insert(sim.StationCall);
                  if (sim.TrueExchange.starts_with("ZVK-")) {
                    ++members;
                    EXPECT_TRUE(std::regex_match(sim.TrueExchange, std::regex("ZVK-[1-9][0-9]{0,3}")));
                  } else {
                    EXPECT_EQ(sim.TrueExchange, "001");
                  }
                });
    EXPECT_GT(calls.size(), 900u) << c.name;
    EXPECT_GT(members, picks / 10) << c.name;
    EXPECT_LT(members, picks * 3 / 10) << c.name;
  }
}

}  // namespace
}  // namespace zvk
