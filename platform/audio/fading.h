#pragma once
// A fading gain: 1 - depth + depth * r, r the magnitude of two low-passed
// Gaussian noises (a Rayleigh process, its mean square 1) whose changes
// take about the period. Slow for QSB, fast for auroral flutter. Stepped at
// a control rate; the mixer interpolates between steps.
#include "platform/audio/band_random.h"

namespace zvk::platform::audio {

class Fading {
 public:
  Fading(double steps_per_second, double depth, double period_seconds, BandRandom& random);
  // The gain after one more control step.
  double Step(BandRandom& random);

 private:
  double depth_;
  double pole_;     // of each one-pole low-pass
  double drive_;    // the Gaussian's scale, for a mean square of 1/2 per noise
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;  // two stages for each of the two noises
};

}  // namespace zvk::platform::audio
