#pragma once
// A paced virtual sound card for the end-to-end tests (these machines have
// none): a JACK server of the test's own with the dummy driver, ALSA's jack
// plugin as zvklog's device, and jack_capture recording what it plays; the
// recording read back as samples and found tones.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zvk::e2e {

// A child process of the test with extra environment; killed and reaped
// when it goes.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& extra_env,
        const std::filesystem::path& output);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Waits for the child to end by itself; false after the timeout.
  bool Wait(std::chrono::milliseconds timeout);
  // Asks the child to end (SIGINT, on which a recorder finishes its file)
  // and waits for it; false after the timeout.
  bool Interrupt(std::chrono::milliseconds timeout);
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// What a shell command prints.
std::string Output(const std::string& command);

// The samples of a 16-bit mono WAV file; of a recording still being
// written (its data size not yet filled in), those written so far.
std::vector<std::int16_t> ReadWav(const std::filesystem::path& file, int& rate);

// Waits until the recording being written holds a tone followed by the
// given silence; false after the timeout.
bool WaitForToneThenSilence(const std::filesystem::path& file, std::chrono::milliseconds silence,
                            std::chrono::milliseconds timeout);

struct Tone {
  double on_ms, off_ms;  // where the envelope crosses half its height
  double rise_ms;        // from 10 % to 90 %
  double hertz;
};

// The tones of the recording: the envelope at the frequency (a moving
// average of one period over the demodulated signal, centred, so it lags
// neither edge), cut at half its height.
std::vector<Tone> FindTones(const std::vector<std::int16_t>& x, int rate, double hertz);

// The frequency of the loudest tone of the recording, from the rising zero
// crossings where the signal is loud.
double LoudestFrequency(const std::vector<std::int16_t>& x, int rate);

class VirtualCard {
 public:
  explicit VirtualCard(const testing::TempFolder& folder);
  bool Started() const;
  // The environment ("NAME=value ...") that puts zvklog on the card.
  std::string Environment(const testing::TempFolder& folder) const;
  // Records what the card plays into the file until the recorder is
  // interrupted (Child::Interrupt).
  std::unique_ptr<Child> Capture(const std::filesystem::path& file) const;
  std::string Connections() const;
  // The server ends, as a sound server that dies under the program.
  void Stop() { jackd_.reset(); }

 private:
  std::string server_;
  std::vector<std::string> env_;
  std::unique_ptr<Child> jackd_;
};

bool JackInstalled();
inline constexpr const char* kJackPackages =
    "needs the Debian packages jackd2, libasound2-plugins and jack-capture";

}  // namespace zvk::e2e
