/*
 * Runs the sound server and recorder as child processes, then measures the recorded samples. A
 * VirtualCard starts jackd and writes the ALSA configuration that leads to it; once Started()
 * holds, Capture() records the playback port into a WAV file. WaitForToneThenSilence polls that
 * file while it grows, and ReadWav turns it into samples for FindTones and LoudestFrequency.
 * Server name and environment are shared by the server, the recorder and the program under test,
 * so all of them meet on the same card.
 */
#include "e2e/virtual_card.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace zvk::e2e {

using namespace std::chrono_literals;

Child::Child(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
             const std::filesystem::path& output) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), extra_env.begin(), extra_env.end());
  // These pointers refer into the strings of argv and env, so both vectors must be complete before
  // the first pointer is taken.
  std::vector<char*> args, envp;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error follows standard output into the file, so this must come after descriptor 1 has
  // been opened on it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

// A child already reaped by Wait has pid_ -1 and gets no signal here; otherwise the destructor
// blocks until the child has ended.
Child::~Child() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool Child::Wait(std::chrono::milliseconds timeout) {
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

// A child that is already gone counts as ended. After a timeout pid_ is kept, so the destructor
// still ends the child.
bool Child::Interrupt(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return true;
  kill(pid_, SIGINT);
  return Wait(timeout);
}

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

std::vector<std::int16_t> ReadWav(const std::filesystem::path& file, int& rate) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples;
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &bytes[at], 4);
    return v;
  };
  // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size. A
  // 16-byte "fmt " chunk at 12 puts the next one at 12 + 8 + 16 = 36.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id(&bytes[at], 4);
    const std::uint32_t size = u32(at + 4);
    if (id == "fmt " && at + 16 <= bytes.size()) rate = static_cast<int>(u32(at + 12));
    if (id == "data") {
      const std::size_t written = bytes.size() - at - 8;
      // Size 0 means the recorder has not filled it in yet, so all bytes present count. The
      // division drops a half-written sample: 101 bytes give 50 samples.
      samples.resize((size == 0 ? written : std::min<std::size_t>(size, written)) / 2);
      std::memcpy(samples.data(), &bytes[at + 8], samples.size() * 2);
      break;
    }
    // Chunks are padded to an even length, and the pad byte is not part of the size.
    at += 8 + size + (size & 1);
  }
  return samples;
}

bool WaitForToneThenSilence(const std::filesystem::path& file, std::chrono::milliseconds silence,
                            std::chrono::milliseconds timeout) {
  const auto give_up = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < give_up) {
    int rate = 0;
    const auto samples = ReadWav(file, rate);
    // A tone is anything well above the dummy card's silence (zeros).
    std::size_t last_loud = 0;
    bool loud = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (std::abs(int(samples[i])) > 1000) {
        last_loud = i;
        loud = true;
      }
    }
    // With 120000 samples at 48000 Hz and the last loud one at 96000, the silence is 24000 samples
    // or 500 ms. The rate stays 0 until the format chunk has been read.
    if (loud && rate > 0 &&
        std::chrono::milliseconds(1000 * std::int64_t(samples.size() - last_loud) / rate) >= silence)
      return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

std::vector<Tone> FindTones(const std::vector<std::int16_t>& x, int rate, double hertz) {
  const std::size_t n = x.size();
  const int period = static_cast<int>(std::lround(rate / hertz));
  std::vector<std::complex<double>> mixed(n);
  for (std::size_t i = 0; i < n; ++i)
    mixed[i] = double(x[i]) * std::polar(1.0, -2 * M_PI * hertz * double(i) / rate);
  // Mixing moves the wanted frequency to zero, and averaging over one period cancels its mirror
  // image at twice the frequency. The mean has half the tone's amplitude, hence the factor 2.
  std::vector<double> envelope(n, 0);
  std::complex<double> sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sum += mixed[i];
    if (i >= std::size_t(period)) sum -= mixed[i - period];
    // The sum ending at i belongs to the middle of its window: with a period of 80, the sum over
    // samples 21 to 100 is stored at 60.
    if (i >= std::size_t(period / 2)) envelope[i - period / 2] = 2 * std::abs(sum) / period;
  }
  // One maximum serves the whole recording, so a tone below half the height of the strongest is
  // not found.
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
      // Starts at -1 because n crossings enclose n - 1 periods: 11 crossings spanning 800 samples
      // at 48000 Hz give 10 * 48000 / 800 = 600 Hz.
      int periods = -1;
      for (std::size_t k = high + 1; k < to; ++k) {
        if (x[k - 1] < 0 && x[k] >= 0) {
          // Linear interpolation: samples -300 and 100 put the crossing three quarters of the way
          // from k - 1 to k.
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

double LoudestFrequency(const std::vector<std::int16_t>& x, int rate) {
  const std::size_t block = static_cast<std::size_t>(rate / 1000);
  std::vector<int> peaks;
  for (std::size_t i = 0; i + block <= x.size(); i += block) {
    int peak = 0;
    for (std::size_t j = i; j < i + block; ++j) peak = std::max(peak, std::abs(int(x[j])));
    peaks.push_back(peak);
  }
  const int loudest = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
  // Rising zero crossings counted in the blocks where the tone is at full
  // level, and in the blocks around them.
  std::size_t crossings = 0, samples = 0;
  for (std::size_t b = 1; b + 1 < peaks.size(); ++b) {
    // Needing both neighbours loud as well keeps the tone's edges out of the count. Starting at
    // block 1 also makes x[j - 1] valid.
    if (peaks[b - 1] < loudest / 2 || peaks[b] < loudest / 2 || peaks[b + 1] < loudest / 2) continue;
    for (std::size_t j = b * block; j < (b + 1) * block; ++j)
      if (x[j - 1] < 0 && x[j] >= 0) ++crossings;
    samples += block;
  }
  return samples ? double(crossings) * rate / double(samples) : 0;
}

bool Installed(const char* program) { return !Output(std::string("command -v ") + program).empty(); }

// The process id keeps the servers of parallel test processes apart. Each initializer uses the
// member before it, so the declaration order server_, env_, jackd_ must stay.
VirtualCard::VirtualCard(const testing::TempFolder& folder)
    : server_("zvkcard" + std::to_string(getpid())),
      env_{"JACK_NO_AUDIO_RESERVATION=1", "JACK_DEFAULT_SERVER=" + server_},
      jackd_(std::make_unique<Child>(
          std::vector<std::string>{"jackd", "-n", server_, "-d", "dummy", "-r", "48000", "-p", "256"}, env_,
          folder / "jackd.log")) {
  folder.Write("asound.conf", "pcm." + server_ +
                                  " { type plug; slave.pcm { type jack; playback_ports { 0 system:playback_1 } } }\n");
}

bool VirtualCard::Started() const {
  return jackd_->started() && std::system(("jack_wait -s " + server_ + " -w -t 10 >/dev/null 2>&1").c_str()) == 0;
}

// The system's ALSA configuration is loaded before the folder's, which defines the device named
// after the server. The folder must be the one given to the constructor.
std::string VirtualCard::Environment(const testing::TempFolder& folder) const {
  return env_[0] + " " + env_[1] + " ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:" +
         (folder / "asound.conf").string() + " ZVKLOG_ALSA_DEVICE=" + server_;
}

std::unique_ptr<Child> VirtualCard::Capture(const std::filesystem::path& file) const {
  auto capture = std::make_unique<Child>(
      std::vector<std::string>{"jack_capture", "-f", "wav", "-b", "16", "-c", "1", "--port", "system:playback_1",
                               "--daemon", file.string()},
      env_, file.string() + ".log");
  // Waits up to 3 seconds for the recorder to show up among the ports, so that a tone played right
  // after the return is not missed.
  for (int i = 0; i < 300 && Connections().find("jack_capture") == std::string::npos; ++i)
    std::this_thread::sleep_for(10ms);
  return capture;
}

std::string VirtualCard::Connections() const { return Output("jack_lsp -c -s " + server_ + " 2>&1"); }

bool JackInstalled() { return Installed("jackd") && Installed("jack_capture"); }

}  // namespace zvk::e2e
