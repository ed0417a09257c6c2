#pragma once
#include <cstdint>

namespace zvk {

inline constexpr std::uint16_t kMaxQsoCapacity = 3000;

// The state of the start-up sequence and the memory check.
struct StartupState {
  std::uint16_t QsoCapacity = 0;
  int SetupState = 0;
  int LoadedValueCount = 0;
  bool KeepPreviousSetup = false;
  bool ExistingLogFound = false;
  int SetupRow = 11;  // screen row of the next setup line
};

}  // namespace zvk
