#pragma once
// Random numbers for a case that needs given draws: the queued values
// first, each checked against its range, then a seeded generator.
#include <cstdint>
#include <deque>
#include <stdexcept>

#include "platform/fake/fake_platform.h"

namespace zvk::testing {

class ScriptedRandom : public platform::Random {
 public:
  explicit ScriptedRandom(std::uint64_t seed = 1) : rest_(seed) {}
  void Queue(std::uint32_t value) { queued_.push_back(value); }
  std::uint32_t Next(std::uint32_t range) override {
    if (queued_.empty()) return rest_.Next(range);
    const std::uint32_t value = queued_.front();
    queued_.pop_front();
    if (value >= range && range != 0) throw std::out_of_range("scripted draw outside its range");
    return range == 0 ? 0 : value;
  }
  bool Drained() const { return queued_.empty(); }

 private:
  std::deque<std::uint32_t> queued_;
  platform::fake::SeededRandom rest_;
};

}  // namespace zvk::testing
