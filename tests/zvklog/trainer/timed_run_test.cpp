// A timed run of three minutes in the harness: worked by ear from the voices
// on the recorded speaker, one exchange copied wrong on purpose. At its end
// the run stops by itself with the results window, and its line goes to
// the training history.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "common/text_file.h"
#include "support/heard_morse.h"
#include "support/screen_assert.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/model/training_history.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/trainer/training_results.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using Event = platform::fake::RecordingSpeaker::Event;

std::string LastWord(const std::string& text) { return text.substr(text.find_last_of(' ') + 1); }

// The exchange as copied: the cut zeros as zeros, a member number as logged.
std::string Copied(std::string sent) {
  const bool member = sent.starts_with("ZVK");
  for (std::size_t i = member ? 3 : 0; i < sent.size(); ++i)
    if (sent[i] == 'T' || sent[i] == 'O') sent[i] = '0';
  return member ? "ZVK-" + sent.substr(3) : sent;
}

// The transmissions of each voice that began after the instant.
std::map<int, std::vector<Heard>> HeardAfter(const std::vector<Event>& events, std::chrono::nanoseconds from) {
  std::map<int, std::vector<Event>> by_voice;
  for (const Event& e : events)
    if (e.voice > 0) by_voice[e.voice].push_back(e);
  std::map<int, std::vector<Heard>> heard;
  for (auto& [voice, edges] : by_voice) {
    for (const Heard& h : HeardTransmissions(edges))
      if (h.start >= from) heard[voice].push_back(h);
  }
  return heard;
}

// The run's time, and when the operator stops working stations before its end.
constexpr int kMinutes = 3;
constexpr auto kStop = std::chrono::seconds(kMinutes * 60 - 10);

struct ByEar {
  Harness& h;
  int busted_qso;  // copies this QSO's exchange one digit off
  int worked = 0;
  int voice = 0;
  std::chrono::nanoseconds since{};
  std::function<void()> call, exchange;

  ByEar(Harness& harness, int bust) : h(harness), busted_qso(bust) {
    auto& kb = h.fake.keyboard;
    call = [this, &kb] {
      if (h.fake.clock.Elapsed() > kStop) return kb.Add(platform::fake::Pause{20s});
      const auto heard = HeardAfter(h.fake.speaker.events, since);
      if (heard.empty()) {
        kb.Add(Key::F1);
        kb.Add(platform::fake::Pause{8s});
        return kb.AddAction(call);
      }
      voice = heard.begin()->first;
      since = h.fake.clock.Elapsed();
      kb.Type(LastWord(heard.begin()->second.back().text));
      kb.Add(Key::Ins);
      kb.Add(platform::fake::Pause{9s});
      kb.AddAction(exchange);
    };
    exchange = [this, &kb] {
      if (h.fake.clock.Elapsed() > kStop) return kb.Add(platform::fake::Pause{20s});
      const auto heard = HeardAfter(h.fake.speaker.events, since);
      const auto mine = heard.find(voice);
      since = h.fake.clock.Elapsed();
      if (mine == heard.end() || LastWord(mine->second.back().text).ends_with("?")) {
        kb.Add(Key::Ins);
        kb.Add(platform::fake::Pause{9s});
        return kb.AddAction(exchange);
      }
      std::string copied = Copied(LastWord(mine->second.back().text));
      if (++worked == busted_qso) copied.back() = copied.back() == '9' ? '8' : static_cast<char>(copied.back() + 1);
      std::erase(copied, '-');
      kb.Type(copied);
      kb.Add(Key::Char('+'));
      kb.Add(platform::fake::Pause{6s});
      kb.AddAction(call);
    };
  }
};

TEST(TimedRun, EndsByItselfWithItsResultsAndItsHistoryLine) {
  Harness h;
  const auto list = ReadTextLines(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", kStationListLineMax);
  h.fake.clock.SetUtc({2026, 12, 31, 17, 40, 0, 0});
  ByEar ear(h, 2);
  h.fake.keyboard.Add(Key::F1);
  h.fake.keyboard.Add(platform::fake::Pause{8s});
  h.fake.keyboard.AddAction(ear.call);
  const OperatingRun run = RunOperating(h, [&](RunState& st) {
    ReadyStation(st);
    TrainingSettings(st);
    AddStationList(st, list.value());
    st.training.settings.activity = 2;
    st.training.settings.minutes = kMinutes;
    st.training.settings.seed = 9;
  });
  ASSERT_TRUE(run.result.script_exhausted);
  const RunState& st = h.station();
  ASSERT_GE(st.log.Count(), 3u) << "worked in the run";

  // What the log claims, and what is left once the busted QSO is taken out.
  int claimed = 0, busted_points = 0;
  for (std::size_t n = 1; n <= st.log.Count(); ++n) {
    const int points = static_cast<int>(NumberOrZero(st.log.At(n).score->PointsText));
    claimed += points;
    if (n == 2) busted_points = points;
  }
  const auto lines = h.folder.ReadLines("Q1OWN.TRN");
  ASSERT_EQ(lines.size(), 1u);
  const auto line = ParseTrainingRunLine(lines[0]);
  ASSERT_TRUE(line) << lines[0];
  EXPECT_EQ(lines[0].substr(0, 16), "2026-12-31 17:40");
  EXPECT_EQ(line->minutes, kMinutes);
  EXPECT_EQ(line->qsos, static_cast<int>(st.log.Count()));
  EXPECT_EQ(line->claimed, claimed);
  EXPECT_EQ(line->busts, 1);
  EXPECT_EQ(line->verified, claimed - busted_points);
  EXPECT_EQ(line->best10, line->qsos);
  EXPECT_EQ(line->activity, 2);
  EXPECT_EQ(line->conditions, "none");
  EXPECT_EQ(line->seed, 9u);

  // The results window, waiting for a key.
  const auto& s = h.station().ui.screen;
  EXPECT_NE(RowText(s, 4).find("Training run over: 3 minutes"), std::string::npos) << Dump(s);
  const auto figures = ResultLines(*line);
  for (int i = 0; i < 6; ++i)
    EXPECT_NE(RowText(s, 6 + i).find(figures[static_cast<std::size_t>(i)]), std::string::npos) << Dump(s);
  EXPECT_NE(RowText(s, 14).find("No runs before this one"), std::string::npos);
}

}  // namespace
}  // namespace zvk::testing
