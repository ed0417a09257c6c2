// The real binary in TRAINING on a paced virtual sound card: JACK's dummy
// driver, reached through ALSA's jack plugin, with jack_capture recording
// what is played. A CQ is answered, and the recording, decoded from the
// tone's on and off times alone, is a call of Stns.lst at a station's speed.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "e2e/virtual_card.h"
#include "support/morse_decode.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

struct HeardStation {
  std::string text;
  std::chrono::nanoseconds unit{};
  double hertz = 0;
};

// The recording decoded from the tone's on and off times: the unit from
// the dots (the tones shorter than twice the shortest) and the gaps after
// them inside a character, two units together whatever the ramps do.
HeardStation Listen(const std::vector<std::int16_t>& samples, int rate) {
  HeardStation heard;
  heard.hertz = LoudestFrequency(samples, rate);
  const auto tones = FindTones(samples, rate, heard.hertz);
  if (tones.empty()) return heard;
  auto ns = [](double ms) { return std::chrono::nanoseconds(static_cast<std::int64_t>(ms * 1e6)); };
  std::vector<testing::KeyedSpan> spans;
  double shortest = tones[0].off_ms - tones[0].on_ms;
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (i > 0) spans.push_back({false, ns(tones[i].on_ms - tones[i - 1].off_ms)});
    spans.push_back({true, ns(tones[i].off_ms - tones[i].on_ms)});
    shortest = std::min(shortest, tones[i].off_ms - tones[i].on_ms);
  }
  double pairs = 0;
  int count = 0;
  for (std::size_t i = 0; i + 1 < tones.size(); ++i) {
    const double on = tones[i].off_ms - tones[i].on_ms, gap = tones[i + 1].on_ms - tones[i].off_ms;
    if (on < 2 * shortest && gap < 2 * shortest) {
      pairs += on + gap;
      ++count;
    }
  }
  if (count == 0) return heard;
  heard.unit = ns(pairs / (2 * count));
  heard.text = testing::DecodeMorse(spans, heard.unit);
  return heard;
}

TEST(TrainerEndToEnd, ACqIsAnsweredOnTheSoundCardByACallOfTheStationList) {
  if (!JackInstalled()) GTEST_SKIP() << kJackPackages;
  TempFolder folder;
  VirtualCard card(folder);
  ASSERT_TRUE(card.Started()) << "the JACK server did not start";
  PrepareFolder(folder, {});
  // TRAINING, no keying port, speed step 14: the stations send at steps 8 to 19.
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41371", "003", "T1914025120"});
  std::filesystem::copy_file(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", folder / "Stns.lst");
  TmuxSession tmux(folder.path(), "env " + card.Environment(folder) + " " + Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tmux.WaitForText("Sent Nr:", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  WaitForOperatingScreen(tmux);
  if (HasFatalFailure()) return;
  // The side tone off, so that only the station is heard; then the CQ,
  // again while nobody answers (one CQ in 15 goes unanswered, as on the
  // air). The recording ends once a station has answered: a word space is
  // at most half a second at the stations' speeds, and nobody sends again
  // before the operator does.
  auto capture = card.Capture(folder / "played.wav");
  tmux.SendKeys({"C-s"});
  bool answered = false;
  for (int cq = 0; cq < 4 && !answered; ++cq) {
    tmux.SendKeys({"F1"});
    answered = WaitForToneThenSilence(folder / "played.wav", 1s, 20s);
  }
  EXPECT_TRUE(answered) << "no answer heard\n" << tmux.Capture();
  ASSERT_TRUE(capture->Interrupt(10s)) << "jack_capture did not end";
  tmux.SendKeys({"M-q"});
  ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"y"});
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0));

  int rate = 0;
  const auto samples = ReadWav(folder / "played.wav", rate);
  ASSERT_EQ(rate, 48000);
  const HeardStation heard = Listen(samples, rate);
  SCOPED_TRACE(heard.text + " at " + std::to_string(heard.hertz) + " Hz, unit " +
               std::to_string(std::chrono::duration<double, std::milli>(heard.unit).count()) + " ms");
  std::set<std::string> listed;
  for (const auto& line : folder.ReadLines("Stns.lst")) listed.insert(TrimBlanks(line.substr(0, 10)));
  const std::string call = heard.text.substr(heard.text.find_last_of(' ') + 1);
  EXPECT_TRUE(heard.text == call || heard.text == "DE " + call) << heard.text;
  EXPECT_TRUE(listed.count(call)) << "heard " << heard.text;
  EXPECT_GE(heard.hertz, 398);
  EXPECT_LE(heard.hertz, 701);
  // A unit of one of the steps 8 to 19: 1200 ms over 56 - 2 x step WpM.
  bool at_a_station_speed = false;
  for (int step = 8; step <= 19; ++step) {
    const double unit_ms = 1200.0 / (56 - 2 * step);
    const double heard_ms = std::chrono::duration<double, std::milli>(heard.unit).count();
    if (std::abs(heard_ms - unit_ms) < 0.03 * unit_ms) at_a_station_speed = true;
  }
  EXPECT_TRUE(at_a_station_speed) << std::chrono::duration<double, std::milli>(heard.unit).count() << " ms";
}

}  // namespace
}  // namespace zvk::e2e
