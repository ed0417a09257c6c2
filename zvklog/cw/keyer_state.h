#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zvk {

inline constexpr std::size_t kRequestQueueMax = 10;

enum class KeyboardStyle : std::uint8_t { Quib, Velm };
enum class CqMode : std::uint8_t { Cq, Search };

// The keyer's switches and the send logic's state that lives for the run.
struct KeyerState {
  // Request codes queued by keys pressed while a message is sent.
  std::vector<std::uint8_t> RequestQueue;
  bool StopSending = false;
  bool SideToneOn = true;
  bool AutoCqRunning = false;
  KeyboardStyle Style = KeyboardStyle::Velm;
  CqMode Cq = CqMode::Search;
  // What the operator has just sent, for the contest trainer (0 to 8).
  int TrainerCue = 0;
  bool HalfBaudFlag = false;
};

}  // namespace zvk
