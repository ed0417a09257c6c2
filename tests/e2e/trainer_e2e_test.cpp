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
#include "support/heard_audio.h"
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

// The pitches at which the recording holds a tone: the peaks of its
// spectrum from 300 to 1000 Hz, each well above the quietest part.
std::vector<double> Pitches(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<double> amplitude;
  for (int hertz = 300; hertz <= 1000; hertz += 5) amplitude.push_back(testing::GoertzelAmplitude(samples, hertz, rate));
  const double loudest = *std::max_element(amplitude.begin(), amplitude.end());
  std::vector<double> peaks;
  for (std::size_t i = 1; i + 1 < amplitude.size(); ++i)
    if (amplitude[i] > 0.2 * loudest && amplitude[i] >= amplitude[i - 1] && amplitude[i] > amplitude[i + 1])
      peaks.push_back(300 + 5.0 * static_cast<double>(i));
  return peaks;
}

// Starts zvklog in TRAINING on the operating screen, the side tone off.
struct TrainingOnScreen {
  TrainingOnScreen(const TempFolder& folder, const std::string& environment, const std::vector<std::string>& training)
      : tmux(Prepare(folder, training), "env " + environment + " " + Quoted(ZVKLOG_BINARY)) {}
  static std::filesystem::path Prepare(const TempFolder& folder, const std::vector<std::string>& training) {
    PrepareFolder(folder, {});
    folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41371", "003", "T1914025120"});
    folder.WriteLines("ZVK-TRAIN.ini", training);
    std::filesystem::copy_file(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", folder / "Stns.lst");
    return folder.path();
  }
  TmuxSession tmux;
};

TEST(TrainerEndToEnd, APileUpAnswersACqWithOverlappingTonesAtTwoPitchesOrMore) {
  if (!JackInstalled()) GTEST_SKIP() << kJackPackages;
  TempFolder folder;
  VirtualCard card(folder);
  ASSERT_TRUE(card.Started()) << "the JACK server did not start";
  TrainingOnScreen run(folder, card.Environment(folder), {"activity=3", "seed=7"});
  StartToOperating(run.tmux);
  if (HasFatalFailure()) return;
  auto capture = card.Capture(folder / "played.wav");
  run.tmux.SendKeys({"C-s"});
  run.tmux.SendKeys({"F1"});
  EXPECT_TRUE(WaitForToneThenSilence(folder / "played.wav", 1500ms, 40s)) << "no answer heard";
  ASSERT_TRUE(capture->Interrupt(10s)) << "jack_capture did not end";
  Quit(run.tmux);

  int rate = 0;
  const auto samples = ReadWav(folder / "played.wav", rate);
  ASSERT_EQ(rate, 48000);
  const auto pitches = Pitches(samples, rate);
  ASSERT_GE(pitches.size(), 2u);
  // Two of them sound at once: windows of 20 ms where both are keyed.
  const auto first = testing::Envelope(samples, pitches[0], rate, rate / 50, rate / 50);
  const auto second = testing::Envelope(samples, pitches[1], rate, rate / 50, rate / 50);
  const double first_peak = *std::max_element(first.begin(), first.end());
  const double second_peak = *std::max_element(second.begin(), second.end());
  int together = 0;
  for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i)
    together += first[i] > first_peak / 2 && second[i] > second_peak / 2;
  EXPECT_GT(together, 3) << pitches[0] << " Hz and " << pitches[1] << " Hz never sound together";
}

TEST(TrainerEndToEnd, ATimedRunOfOneMinuteEndsByItselfWithItsResultsAndHistoryLine) {
  TempFolder folder;
  TrainingOnScreen run(folder, "ZVKLOG_AUDIO=none", {"minutes=1"});
  StartToOperating(run.tmux);
  if (HasFatalFailure()) return;
  run.tmux.SendKeys({"F1"});
  ASSERT_TRUE(run.tmux.WaitForText("Training run over: 1 minutes", 90s)) << run.tmux.Capture();
  EXPECT_TRUE(run.tmux.WaitForText("Verified score:  0", kScreenTimeout)) << run.tmux.Capture();
  const auto lines = folder.ReadLines("RA3ABC.TRN");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(" minutes=1 qsos=0 claimed=0 verified=0 busts=0 best10=0 activity=1 conditions=none seed=0"),
            std::string::npos)
      << lines[0];
  // Any key leaves the results: the log's frame under them shows again.
  run.tmux.SendKeys({"Escape"});
  ASSERT_TRUE(run.tmux.WaitForText("RA3ABC log:", kScreenTimeout)) << run.tmux.Capture();
  Quit(run.tmux);
}

}  // namespace
}  // namespace zvk::e2e
