#pragma once
#include <string>

namespace zvk {

// The simulated station of the QSO in progress; an empty StationCall means none.
struct SimulatedStation {
  int StationSpeed = 14;
  int Tone = 600;
  std::string SentExchange;
  std::string TrueExchange;
  std::string PickedCall;
  std::string StationCall;
};

}  // namespace zvk
