#pragma once
#include <string>

#include "platform/platform.h"

namespace zvk {

// The simulated station of the QSO in progress; an empty StationCall means none.
struct SimulatedStation {
  int StationSpeed = 14;
  int Tone = 600;
  std::string SentExchange;
  std::string TrueExchange;
  std::string PickedCall;
  std::string StationCall;
  // Where its next element begins: carried from character to character so
  // that its rhythm does not drift with the work between them.
  platform::MonoTime PlayCursor{};
};

}  // namespace zvk
