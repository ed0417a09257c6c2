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
#include "support/temp_folder.h"

extern char** environ;

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// A child process of the test with extra environment; killed and reaped
// when it goes.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
        const std::filesystem::path& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Waits for the child to end by itself; false after the timeout.
  bool Wait(std::chrono::milliseconds timeout) {
    const auto give_up = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < give_up) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// The samples of a 16-bit mono WAV file.
std::vector<std::int16_t> ReadWav(const std::filesystem::path& file, int& rate) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(&bytes[at], 4);
    const std::uint32_t size = u32(at + 4);
    if (id == "fmt ") rate = static_cast<int>(u32(at + 12));
    if (id == "data") {
      samples.resize(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
      std::memcpy(samples.data(), &bytes[at + 8], samples.size() * 2);
      break;
    }
    at += 8 + size + (size & 1);
  }
  return samples;
}

struct Tone {
  double on_ms, off_ms;  // where the envelope crosses half its height
  double rise_ms;        // from 10 % to 90 %
  double hertz;
};

// The tones of the recording: the envelope at the frequency (a moving
// average of one period over the demodulated signal, centred, so it lags
// neither edge), cut at half its height.
std::vector<Tone> FindTones(const std::vector<std::int16_t>& x, int rate, double hertz) {
  const std::size_t n = x.size();
  const int period = static_cast<int>(std::lround(rate / hertz));
  std::vector<std::complex<double>> mixed(n);
  for (std::size_t i = 0; i < n; ++i)
    mixed[i] = double(x[i]) * std::polar(1.0, -2 * M_PI * hertz * double(i) / rate);
  std::vector<double> envelope(n, 0);
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += mixed[i];
    if (i >= std::size_t(period)) sum -= mixed[i - period];
    if (i >= std::size_t(period / 2)) envelope[i - period / 2] = 2 * std::abs(sum) / period;
  }
  const double full = *std::max_element(envelope.begin(), envelope.end());
  std::vector<Tone> tones;
  auto ms = [&](double sample) { return 1000.0 * sample / rate; };
  for (std::size_t i = 1; i < n; ++i) {
    if (envelope[i - 1] < full / 2 && envelope[i] >= full / 2) {
      Tone t{};
      t.on_ms = ms(double(i));
      std::size_t low = i, high = i;
      while (low > 0 && envelope[low] > 0.1 * full) --low;
      while (high < n && envelope[high] < 0.9 * full) ++high;
      t.rise_ms = ms(double(high - low));
      std::size_t end = i;
      while (end < n && envelope[end] >= full / 2) ++end;
      t.off_ms = ms(double(end));
      // Periods between the first and the last rising zero crossing at full
      // level, each crossing placed between its two samples.
      const std::size_t to = end > std::size_t(period) * 2 ? end - period * 2 : end;
      double first = -1, last = -1;
      int periods = -1;
      for (std::size_t k = high + 1; k < to; ++k) {
        if (x[k - 1] < 0 && x[k] >= 0) {
          last = double(k - 1) + double(-x[k - 1]) / double(x[k] - x[k - 1]);
          if (first < 0) first = last;
          ++periods;
        }
      }
      t.hertz = periods > 0 ? periods * rate / (last - first) : 0;
      tones.push_back(t);
      i = end;
    }
  }
  return tones;
}

bool Installed(const char* program) { return !Output(std::string("command -v ") + program).empty(); }

// A JACK server of the test's own with the dummy driver, ALSA's jack plugin
// for it, and zvklog started on it in tmux with the keying shim.
class VirtualCard {
 public:
  explicit VirtualCard(const TempFolder& folder)
      : server_("zvktone" + std::to_string(getpid())),
        env_{"JACK_NO_AUDIO_RESERVATION=1", "JACK_DEFAULT_SERVER=" + server_},
        jackd_(std::make_unique<Child>(
            std::vector<std::string>{"jackd", "-n", server_, "-d", "dummy", "-r", "48000", "-p", "256"}, env_,
            folder / "jackd.log")) {
    folder.Write("asound.conf", "pcm." + server_ +
                                    " { type plug; slave.pcm { type jack; playback_ports { 0 system:playback_1 } } }\n");
  }
  bool Started() const {
    return jackd_->started() && std::system(("jack_wait -s " + server_ + " -w -t 10 >/dev/null 2>&1").c_str()) == 0;
  }
  // zvklog on the card, keying COM1 through the shim.
  std::string Command(const TempFolder& folder) const {
    return ShimmedCommand(folder, "ZVKLOG_COM1",
                          env_[0] + " " + env_[1] + " ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:" +
                              (folder / "asound.conf").string() + " ZVKLOG_ALSA_DEVICE=" + server_);
  }
  // Records what the card plays for the seconds, into the file.
  std::unique_ptr<Child> Capture(const std::filesystem::path& file, int seconds) const {
    auto capture = std::make_unique<Child>(
        std::vector<std::string>{"jack_capture", "-f", "wav", "-b", "16", "-c", "1", "--port", "system:playback_1",
                                 "-d", std::to_string(seconds), "--daemon", file.string()},
        env_, file.string() + ".log");
    for (int i = 0; i < 300 && Connections().find("jack_capture") == std::string::npos; ++i)
      std::this_thread::sleep_for(10ms);
    return capture;
  }
  std::string Connections() const { return Output("jack_lsp -c -s " + server_ + " 2>&1"); }
  // The server ends, as a sound server that dies under the program.
  void Stop() { jackd_.reset(); }

 private:
  std::string server_;
  std::vector<std::string> env_;
  std::unique_ptr<Child> jackd_;
};

bool JackInstalled() { return Installed("jackd") && Installed("jack_capture"); }
constexpr const char* kJackPackages = "needs the Debian packages jackd2, libasound2-plugins and jack-capture";

TEST(SideToneEndToEnd, KeyedToneFollowsTheLineOnAPacedVirtualCard) {
  if (!JackInstalled()) GTEST_SKIP() << kJackPackages;
  TempFolder folder;
  VirtualCard card(folder);
  ASSERT_TRUE(card.Started()) << "the JACK server did not start";
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), card.Command(folder));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;

  auto capture = card.Capture(folder / "tone.wav", 3);
  const std::string connections = card.Connections();
  // PARIS at 28 WpM: under 2 s.
  SendByKeyboard(tmux, "paris", 2500ms);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(capture->Wait(10s)) << "jack_capture did not end";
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
  TmuxSession tmux(folder.path(), card.Command(folder));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  card.Stop();
  std::this_thread::sleep_for(1s);
  SendByKeyboard(tmux, "tt", 1000ms);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(tmux.WaitForText("Sound card failed", kScreenTimeout)) << tmux.Capture();
  const std::string screen = tmux.Capture();
  for (const char* foreign : {"jack", "JACK", "Cannot", "rror"})
    EXPECT_EQ(screen.find(foreign), std::string::npos) << foreign << " on the screen:\n" << screen;
  Quit(tmux);
  const auto unit = std::chrono::nanoseconds(1'200'000'000 / 28);
  EXPECT_EQ(KeyedMessages(LineOf(ReadIoctls(folder / "ioctls")), unit), std::vector<std::string>{"TT "});
}

}  // namespace
}  // namespace zvk::e2e
