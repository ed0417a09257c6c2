// The pile-up on the simulated band, heard as the operator hears it: each
// station's voice decoded from the recorded speaker, the keying line only
// the operator's.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "support/keying_timeline.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer_fixture.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using Event = platform::fake::RecordingSpeaker::Event;
using Texts = std::vector<std::string>;

// What each voice of the band sent, by voice; the side tone's voice 0 and
// the silences left out.
std::map<int, std::vector<Heard>> HeardByVoice(const std::vector<Event>& events) {
  std::map<int, std::vector<Event>> by_voice;
  for (const Event& e : events)
    if (e.voice > 0) by_voice[e.voice].push_back(e);
  std::map<int, std::vector<Heard>> heard;
  for (auto& [voice, edges] : by_voice) heard[voice] = HeardTransmissions(edges);
  return heard;
}

struct Pileup {
  Harness h;
  // The transmissions heard after the given virtual time, by voice.
  std::map<int, std::vector<Heard>> HeardAfter(std::chrono::nanoseconds from) {
    auto all = HeardByVoice(h.fake.speaker.events);
    for (auto& [voice, heard] : all)
      std::erase_if(heard, [&](const Heard& x) { return x.start < from; });
    std::erase_if(all, [](const auto& entry) { return entry.second.empty(); });
    return all;
  }
  void Run(const zvk::TrainingSettings& band, const std::function<void(RunState&)>& more = {}) {
    // The station list of the data folder, read without its window (which
    // would throw the typed keys away).
    const auto list = ReadTextLines(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", kStationListLineMax);
    const OperatingRun run = RunOperating(h, [&](RunState& st) {
      ReadyStation(st);
      zvk::testing::TrainingSettings(st);
      AddStationList(st, list.value());
      st.training.settings = band;
      if (more) more(st);
    });
    EXPECT_TRUE(run.result.script_exhausted);
  }
  Texts Sent() {
    const RunState& st = h.station();
    return DecodeMessages(Timeline(h.fake.keying), st.keyer.DotTable[st.settings.SpeedStep]);
  }
};

zvk::TrainingSettings Band(int activity, std::uint32_t seed) {
  zvk::TrainingSettings s;
  s.activity = activity;
  s.seed = seed;
  return s;
}

std::string LastWord(const std::string& text) { return text.substr(text.find_last_of(' ') + 1); }

TEST(Pileup, ACqBringsOverlappingCallersEachOnItsOwnVoiceAndNothingOnTheKeyingLine) {
  Pileup p;
  p.h.Press(Key::F1).Wait(15s);
  p.Run(Band(5, 11));
  EXPECT_EQ(p.Sent(), Texts{"CQ Q1OWN TEST"});
  const auto heard = p.HeardAfter({});
  ASSERT_GE(heard.size(), 2u);
  std::set<int> tones;
  for (const auto& [voice, transmissions] : heard) {
    ASSERT_EQ(transmissions.size(), 1u) << voice;
    const Heard& t = transmissions.front();
    tones.insert(t.hertz);
    EXPECT_TRUE(FindWorkedCall(p.h.station(), LastWord(t.text))) << t.text;
    EXPECT_NEAR(t.hertz, 550, 300) << "around the receiver's pitch";
  }
  EXPECT_EQ(tones.size(), heard.size()) << "each at its own pitch";
  // Their calls overlap: the second starts before the first ends.
  std::map<int, std::pair<std::chrono::nanoseconds, std::chrono::nanoseconds>> extent;
  for (const Event& e : p.h.fake.speaker.events) {
    if (e.voice <= 0) continue;
    auto [it, fresh] = extent.try_emplace(e.voice, e.at, e.at);
    it->second.first = std::min(it->second.first, e.at);
    it->second.second = std::max(it->second.second, e.at);
  }
  bool overlap = false;
  for (const auto& [a, ea] : extent)
    for (const auto& [b, eb] : extent)
      if (a < b && ea.first < eb.second && eb.first < ea.second) overlap = true;
  EXPECT_TRUE(overlap);
  ASSERT_EQ(p.h.fake.speaker.bands.size(), 1u);
  EXPECT_TRUE(p.h.fake.speaker.bands[0].on);
}

// What the operator types after the CQ, from the calls heard.
struct TypedCase {
  const char* name;
  std::function<std::string(const Texts& calls)> typed;
  // What is heard after Ins: the call's station alone with its exchange,
  // with its call first (a part of it typed), or all of them again.
  enum Answer { Exchange, CallAndExchange, AllAgain } answer;
};

TEST(Pileup, TheTypedCallIsAnsweredByTheStationsItMatches) {
  const TypedCase cases[] = {
      {"whole call", [](const Texts& calls) { return calls.front(); }, TypedCase::Exchange},
      {"part of one", [](const Texts& calls) { return calls.front().substr(0, calls.front().size() - 1); },
       TypedCase::CallAndExchange},
      {"nobody's", [](const Texts&) { return std::string("Q7ZZZ"); }, TypedCase::AllAgain},
  };
  for (const TypedCase& c : cases) {
    Pileup p;
    Texts calls;
    std::chrono::nanoseconds typed_at{};
    p.h.Press(Key::F1).Wait(12s);
    p.h.fake.keyboard.AddAction([&] {
      for (const auto& [voice, heard] : p.HeardAfter({})) calls.push_back(LastWord(heard.back().text));
      // A part that only one of them holds.
      std::sort(calls.begin(), calls.end());
      typed_at = p.h.fake.clock.Elapsed();
      p.h.fake.keyboard.Type(c.typed(calls));
      p.h.fake.keyboard.Add(Key::Ins);
      p.h.fake.keyboard.Add(platform::fake::Pause{12s});
    });
    p.Run(Band(3, 5));
    ASSERT_GE(calls.size(), 2u) << c.name;
    const auto after = p.HeardAfter(typed_at);
    switch (c.answer) {
      case TypedCase::Exchange:
      case TypedCase::CallAndExchange: {
        ASSERT_EQ(after.size(), 1u) << c.name << ": the station alone";
        const std::string text = after.begin()->second.front().text;
        // Its report and exchange, or its "?" for the report again.
        EXPECT_TRUE(text.find("5NN") != std::string::npos || text.ends_with("?")) << c.name << ": " << text;
        EXPECT_EQ(text.starts_with(calls.front() + " "), c.answer == TypedCase::CallAndExchange) << text;
        EXPECT_EQ(p.h.station().operating.Qso.Simulated.PickedCall, calls.front());
        break;
      }
      case TypedCase::AllAgain:
        EXPECT_EQ(after.size(), calls.size()) << c.name;
        for (const auto& [voice, heard] : after)
          EXPECT_NE(std::find(calls.begin(), calls.end(), LastWord(heard.front().text)), calls.end());
        break;
    }
  }
}

TEST(Pileup, TheOthersCallAgainRightAfterTheTu) {
  Pileup p;
  Texts calls;
  std::chrono::nanoseconds logged_at{};
  p.h.Press(Key::F1).Wait(12s);
  p.h.fake.keyboard.AddAction([&] {
    for (const auto& [voice, heard] : p.HeardAfter({})) calls.push_back(LastWord(heard.back().text));
    p.h.fake.keyboard.Type(calls.front());
    p.h.fake.keyboard.Add(Key::Ins);
    p.h.fake.keyboard.Add(platform::fake::Pause{10s});
    p.h.fake.keyboard.AddAction([&] {
      p.h.fake.keyboard.Type("123");
      logged_at = p.h.fake.clock.Elapsed();
      p.h.fake.keyboard.Add(Key::Char('+'));
      p.h.fake.keyboard.Add(platform::fake::Pause{12s});
    });
  });
  p.Run(Band(4, 21));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(p.h.station().log.Count(), 1u);
  // Without another CQ the ones not worked call again.
  std::set<std::string> again;
  for (const auto& [voice, heard] : p.HeardAfter(logged_at)) again.insert(LastWord(heard.front().text));
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_TRUE(again.count(calls[i]) || again.empty()) << calls[i];
  EXPECT_FALSE(again.empty());
  EXPECT_FALSE(again.count(calls.front())) << "the station worked has left";
}

Caller LoneCaller(const std::string& call, bool lid = false) {
  Caller c;
  c.call = call;
  c.true_exchange = c.sent_exchange = "123";
  c.tone = 600;
  c.speed = 15;
  c.lid = lid;
  c.voice = 7;
  return c;
}

// The repeat request asks for the exchange again, and the station sends it
// again a step slower.
TEST(Pileup, ARepeatRequestIsAnsweredAStepSlower) {
  Pileup p;
  p.h.Press(Key::F1).Wait(10s).Type("Q2ABC").Press(Key::Ins).Wait(15s).Press(Key::F7).Wait(15s);
  // Lids on, so that the band is simulated; the one caller is none.
  zvk::TrainingSettings band = Band(1, 3);
  band.lids = true;
  p.Run(band, [&](RunState& st) {
    MessageSlotToEdit(st, 7) = "AGN";
    st.training.callers = {LoneCaller("Q2ABC")};
  });
  const auto heard = HeardByVoice(p.h.fake.speaker.events)[7];
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(p.Sent().back(), "AGN");
  EXPECT_TRUE(heard[2].text.ends_with("5NN 123") || heard[2].text.ends_with("?")) << heard[2].text;
  EXPECT_GT(heard[2].unit, heard[1].unit);
}

// A lid of each kind alone on the band: one that wants the exchange twice,
// one that sends its number twice.
TEST(Pileup, LidsNeedTheExchangeTwiceOrSendTheirNumberTwice) {
  for (const bool repeats : {false, true}) {
    Pileup p;
    std::chrono::nanoseconds exchange_at{};
    p.h.Press(Key::F1).Wait(10s).Type("Q2LID").Press(Key::Ins).Wait(15s);
    p.h.fake.keyboard.AddAction([&] { exchange_at = p.h.fake.clock.Elapsed(); });
    p.h.Press(Key::F2).Wait(10s);
    zvk::TrainingSettings band = Band(1, 3);
    band.lids = true;
    p.Run(band, [&](RunState& st) {
      Caller lid = LoneCaller("Q2LID", true);
      lid.repeats_number = repeats;
      st.training.callers = {lid};
    });
    const auto heard = HeardByVoice(p.h.fake.speaker.events)[7];
    ASSERT_GE(heard.size(), 3u) << repeats;
    EXPECT_EQ(heard[0].text, "Q2LID");
    if (repeats) {
      EXPECT_TRUE(heard[1].text.ends_with("123 123")) << heard[1].text;
    } else {
      EXPECT_TRUE(heard[1].text.ends_with(" 123")) << heard[1].text;
      const auto after = p.HeardAfter(exchange_at);
      ASSERT_EQ(after.size(), 1u);
      EXPECT_EQ(after.begin()->second.front().text, "NR ?");
    }
  }
}

}  // namespace
}  // namespace zvk::testing
