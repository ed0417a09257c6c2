#pragma once
#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "zvklog/model/bands.h"

namespace zvk {

// The radio as the operating screen knows it.
struct RigState {
  platform::RigReading Reading;  // the last reading taken
  // The frequency last used on each band, 0 while it has none.
  std::array<std::int64_t, kBandCount + 1> BandHertz{};
};

}  // namespace zvk
