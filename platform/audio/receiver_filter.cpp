#include "platform/audio/receiver_filter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace zvk::platform::audio {
namespace {

// Each of two equal stages is -1.5 dB where the cascade is -3 dB: a stage's
// own bandwidth is wider by this factor (1 / sqrt(sqrt(2) - 1)).
constexpr double kStageWidening = 1.5537739740300374;
constexpr int kImpulseSamples = 1 << 15;

}  // namespace

double ReceiverFilter::Biquad::Process(double x) {
  const double y = b0 * x + z1;
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

ReceiverFilter::ReceiverFilter(int sample_rate, double pitch, double bandwidth) : rate_(sample_rate) {
  // The band-pass of the audio cookbook with 0 dB at its centre.
  const double w0 = 2 * std::numbers::pi * pitch / sample_rate;
  const double q = pitch / std::max(1.0, bandwidth * kStageWidening);
  const double alpha = std::sin(w0) / (2 * q);
  const double a0 = 1 + alpha;
  const Biquad stage{alpha / a0, 0, -alpha / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0};
  stages_ = {stage, stage};
  ReceiverFilter probe = *this;
  double power = 0;
  for (int i = 0; i < kImpulseSamples; ++i) {
    const double y = probe.Process(i == 0 ? 1.0 : 0.0);
    power += y * y;
  }
  noise_power_ = power;
}

double ReceiverFilter::Process(double x) {
  for (Biquad& stage : stages_) x = stage.Process(x);
  return x;
}

double ReceiverFilter::Response(double hertz) const {
  const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hertz / rate_);
  std::complex<double> h = 1;
  for (const Biquad& s : stages_) h *= (s.b0 + s.b1 * z + s.b2 * z * z) / (1.0 + s.a1 * z + s.a2 * z * z);
  return std::abs(h);
}

}  // namespace zvk::platform::audio
