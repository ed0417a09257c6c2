#pragma once
// A listener on the simulated band: what the recording speaker was told is
// rendered through the speaker's own mixer, band and all, into one stream
// of samples, and copied from those samples alone: a sweep of filters
// across the passband finds the pitches that sound, and each is read as
// Morse through a narrow filter with a threshold that follows the signal's
// fading. It knows nothing of who sent what. Its filters are compiled
// optimised, apart from the test code, as they run over a whole run's audio.
#include <chrono>
#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/fake/fake_platform.h"

namespace zvk::testing {

// A pitch heard, what was copied there, and when its last element ended.
struct BandCopy {
  int hertz = 0;
  std::string text;
  std::chrono::nanoseconds ended{};
};

class BandEar {
 public:
  explicit BandEar(const platform::fake::RecordingSpeaker& speaker, int rate = 8000);

  // Renders the stream up to the instant, with every edge and band the
  // speaker was given so far.
  void HearUntil(std::chrono::nanoseconds now);

  // The pitches that sounded from the instant on, strongest first (at most
  // four), each with what was copied there.
  std::vector<BandCopy> CopiesSince(std::chrono::nanoseconds from) const;

  // What was copied at the pitch from the instant on.
  BandCopy CopyNear(int hertz, std::chrono::nanoseconds from) const;

 private:
  std::size_t SampleAt(std::chrono::nanoseconds t) const;
  void SweepBlocks(std::size_t first_block) const;
  std::vector<int> Pitches(std::size_t first_block) const;
  double Strength(std::size_t first_sample, int hertz) const;
  int Tuned(std::size_t first_sample, int hertz, int around) const;
  BandCopy CopyAt(std::size_t first_sample, int hertz) const;

  const platform::fake::RecordingSpeaker& speaker_;
  const int rate_;
  platform::audio::VoiceMixer mixer_;
  platform::BandConditions band_;
  std::size_t bands_seen_ = 0, events_seen_ = 0;
  std::vector<std::int16_t> samples_;
  // The sweep: each pitch's strength in the blocks of the stream listened
  // to for calls, NaN in the others.
  std::vector<int> sweep_hertz_;
  mutable std::vector<std::vector<float>> sweep_;  // [pitch][block]
  mutable std::vector<std::complex<double>> sums_;  // the filters' working buffer
};

}  // namespace zvk::testing
