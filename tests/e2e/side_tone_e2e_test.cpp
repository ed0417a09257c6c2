// The side tone on a sound card, end to end: these machines have no card,
// so JACK's dummy driver paces a virtual one, ALSA's jack plugin is the
// zvklog device and jack_capture records what it plays; the ioctl shim
// records the keying line. The real binary in tmux keys PARIS by keyboard
// sending: the recorded tone is 544 Hz, each of its on and off times
// follows its keying edge within a millisecond at a constant latency, its
// edges are ramps, and nothing of ALSA or JACK reaches the screen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/keying_shim.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "e2e/virtual_card.h"
#include "support/temp_folder.h"

extern char** environ;

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// 28 WpM at an exact clock.
constexpr std::chrono::nanoseconds kUnit{1'200'000'000 / 28};

TEST(SideToneEndToEnd, KeyedToneFollowsTheLineOnAPacedVirtualCard) {
  if (!JackInstalled()) GTEST_SKIP() << kJackPackages;
  TempFolder folder;
  VirtualCard card(folder);
  ASSERT_TRUE(card.Started()) << "the JACK server did not start";
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1", card.Environment(folder)));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;

  auto capture = card.Capture(folder / "tone.wav");
  const std::string connections = card.Connections();
  // PARIS at 28 WpM: under 2 s. The recording ends after it: the word
  // space after the text is far longer than the way to the card.
  SendByKeyboard(tmux, folder / "ioctls", "paris", kUnit);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(capture->Interrupt(10s)) << "jack_capture did not end";
  const std::string screen = tmux.Capture();
  for (const char* foreign : {"ALSA", "alsa", "jack", "JACK", "Cannot", "rror"})
    EXPECT_EQ(screen.find(foreign), std::string::npos) << foreign << " on the screen:\n" << screen;
  Quit(tmux);

  std::vector<std::chrono::nanoseconds> down, up;
  for (const auto& h : LineOf(ReadIoctls(folder / "ioctls"))) {
    if (h.state != platform::LineState::KeyDown) continue;
    down.push_back(h.from);
    up.push_back(h.from + h.length);
  }
  int rate = 0;
  const auto samples = ReadWav(folder / "tone.wav", rate);
  ASSERT_EQ(rate, 48000);
  const auto tones = FindTones(samples, rate, 544);
  std::string found;
  for (const auto& t : tones)
    found += std::to_string(t.on_ms) + "-" + std::to_string(t.off_ms) + " rise " + std::to_string(t.rise_ms) +
             " ms, " + std::to_string(t.hertz) + " Hz\n";
  SCOPED_TRACE(found);
  SCOPED_TRACE("JACK connections:\n" + connections);
  ASSERT_EQ(down.size(), 14u) << "the elements of PARIS";
  ASSERT_EQ(tones.size(), down.size());
  auto ms = [](std::chrono::nanoseconds d) { return std::chrono::duration<double, std::milli>(d).count(); };
  // The latency of the first key-down holds for every edge.
  const double latency = tones[0].on_ms - ms(down[0]);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(tones[i].on_ms - ms(down[i]), latency, 1.0);
    EXPECT_NEAR(tones[i].off_ms - ms(up[i]), latency, 1.0);
    EXPECT_GE(tones[i].rise_ms, 2.5) << "a ramp, not a click";
    EXPECT_LE(tones[i].rise_ms, 6.0);
    if (ms(up[i] - down[i]) > 100) {
      EXPECT_NEAR(tones[i].hertz, 544, 2);
    }
  }
}

// The sound server dies under the running program: one notice, the keying
// goes on silent, and the program still ends at once when asked.
TEST(SideToneEndToEnd, CardThatFailsWhilePlayingLeavesTheKeyingSilentWithANotice) {
  if (!JackInstalled()) GTEST_SKIP() << kJackPackages;
  TempFolder folder;
  VirtualCard card(folder);
  ASSERT_TRUE(card.Started()) << "the JACK server did not start";
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1", card.Environment(folder)));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  card.Stop();
  // A while with the server gone before the keying, as when it dies
  // between two QSOs (nothing on the screen tells when the program's
  // sound output has seen it go).
  std::this_thread::sleep_for(1s);
  SendByKeyboard(tmux, folder / "ioctls", "tt", kUnit);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(tmux.WaitForText("Sound card failed", kScreenTimeout)) << tmux.Capture();
  const std::string screen = tmux.Capture();
  for (const char* foreign : {"jack", "JACK", "Cannot", "rror"})
    EXPECT_EQ(screen.find(foreign), std::string::npos) << foreign << " on the screen:\n" << screen;
  Quit(tmux);
  EXPECT_EQ(KeyedMessages(LineOf(ReadIoctls(folder / "ioctls")), kUnit), std::vector<std::string>{"TT "});
}

}  // namespace
}  // namespace zvk::e2e
