#include "platform/audio/fading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zvk::platform::audio {

Fading::Fading(double steps_per_second, double depth, double period_seconds, BandRandom& random)
    : depth_(std::clamp(depth, 0.0, 1.0)) {
  const double cutoff = 1.0 / std::max(period_seconds, 1e-3);
  pole_ = std::exp(-2 * std::numbers::pi * cutoff / steps_per_second);
  // Two equal one-pole stages, a = 1 - pole: the output's variance is
  // drive^2 * a^4 (1 + p^2) / (1 - p^2)^3.
  const double a = 1 - pole_, p2 = pole_ * pole_;
  const double gain = a * a * a * a * (1 + p2) / ((1 - p2) * (1 - p2) * (1 - p2));
  drive_ = std::sqrt(0.5 / gain);
  // Start on the process, not at its zero.
  x2_ = random.Gaussian() * std::sqrt(0.5);
  y2_ = random.Gaussian() * std::sqrt(0.5);
  x1_ = x2_;
  y1_ = y2_;
}

double Fading::Step(BandRandom& random) {
  const double a = 1 - pole_;
  x1_ += a * (drive_ * random.Gaussian() - x1_);
  x2_ += a * (x1_ - x2_);
  y1_ += a * (drive_ * random.Gaussian() - y1_);
  y2_ += a * (y1_ - y2_);
  const double r = std::sqrt(x2_ * x2_ + y2_ * y2_);
  return std::max(0.0, 1 - depth_ + depth_ * r);
}

}  // namespace zvk::platform::audio
