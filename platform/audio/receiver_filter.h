#pragma once
// The receiver's CW filter: two band-pass biquads in cascade around the
// pitch, their -3 dB points at pitch -+ bandwidth/2. Noise goes through it
// sample by sample; a steady tone is scaled by its response at its pitch,
// which is what the filter does to it.
#include <array>

namespace zvk::platform::audio {

class ReceiverFilter {
 public:
  ReceiverFilter(int sample_rate, double pitch, double bandwidth);
  double Process(double x);
  // The cascade's gain at a frequency, 1 at the pitch.
  double Response(double hertz) const;
  // The sum of the squared impulse response: white noise of variance 1 comes
  // out with this variance.
  double NoisePower() const { return noise_power_; }

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Process(double x);
  };
  int rate_;
  std::array<Biquad, 2> stages_;
  double noise_power_ = 1;
};

}  // namespace zvk::platform::audio
