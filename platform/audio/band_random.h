#pragma once
// The band's random numbers: uniform and Gaussian draws from one seeded
// generator, the same sequence on every machine.
#include <cmath>
#include <cstdint>
#include <numbers>

namespace zvk::platform::audio {

class BandRandom {
 public:
  explicit BandRandom(std::uint64_t seed) : state_(seed ? seed : 0x2545F4914F6CDD1Dull) {}
  // Uniform in [0, 1).
  double Uniform() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) * 0x1.0p-53;
  }
  // Mean 0, standard deviation 1 (Box-Muller, one of the pair kept).
  double Gaussian() {
    if (has_spare_) {
      has_spare_ = false;
      return spare_;
    }
    const double u = 1.0 - Uniform();
    const double v = Uniform();
    const double r = std::sqrt(-2.0 * std::log(u));
    spare_ = r * std::sin(2 * std::numbers::pi * v);
    has_spare_ = true;
    return r * std::cos(2 * std::numbers::pi * v);
  }

 private:
  std::uint64_t state_;
  double spare_ = 0;
  bool has_spare_ = false;
};

}  // namespace zvk::platform::audio
