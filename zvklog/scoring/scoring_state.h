#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace zvk {

inline constexpr std::size_t kMaxWorkedCalls = 6000;

// The worked-calls index: entries of 28 characters in ascending order.
// 1-10 call key, 11-22 one flag per BandModeColumn ("1" worked), 23 "*" for
// a station-list entry, 24-27 member number, 28 blank.
struct WorkedCallIndex {
  std::vector<std::string> Entries;
};

// Score counters per band 1-6 and the totals (index 7): CW QSOs, SSB QSOs, points, multipliers.
struct ScoreCounters {
  std::array<std::array<std::int32_t, 4>, 8> Values{};
};

struct ScoringState {
  WorkedCallIndex Index;
  ScoreCounters Counters;
  bool ShowMult = true;
  bool DupeFlag = false;
};

}  // namespace zvk
