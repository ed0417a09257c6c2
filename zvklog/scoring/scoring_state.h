#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace zvk {

inline constexpr std::size_t kMaxWorkedCalls = 6000;
inline constexpr std::size_t kWorkedEntryLength = 28;
inline constexpr std::size_t kMaxDxccEntries = 400;

// The worked-calls index: entries of 28 characters in ascending order.
// 1-10 call key, 11-22 one flag per BandModeColumn ("1" worked), 23 "*" for
// a station-list entry, 24-27 member number, 28 blank.
struct WorkedCallIndex {
  std::vector<std::string> Entries;
};

// Counters per band 1-6 and the totals (index 7).
enum ScoreCounter { kCwQsos = 0, kSsbQsos = 1, kPoints = 2, kMults = 3 };
inline constexpr int kTotalRow = 7;
struct ScoreCounters {
  std::array<std::array<std::int32_t, 4>, 8> Values{};
  std::int32_t& At(int band, ScoreCounter c) { return Values[band][c]; }
  std::int32_t At(int band, ScoreCounter c) const { return Values[band][c]; }
};

// Ten one-minute QSO counters and the rate graph's columns.
struct RateBuckets {
  std::array<std::uint8_t, 10> Counts{};
  int BucketIndex = 1;   // 1 to 10
  int Column = 1;        // 1 to 6
  int DrawnColumn = 0;   // 0: none drawn yet
  int Rate = 0;          // QSOs per hour at the last minute tick
};

struct ScoringState {
  // Call-sign analysis.
  std::vector<std::string> DxccList;
  char OwnPointsGroup = '1';
  char OtherPointsGroup = '1';
  bool OwnIsHomeCountry = false;
  // Dupes, points and multipliers.
  WorkedCallIndex Index;
  std::bitset<1001 * 23> MultiplierFlags;  // bit number * 23 + BandModeColumn
  ScoreCounters Counters;
  RateBuckets Rate;
  bool ShowMult = true;
  bool DupeFlag = false;
};

}  // namespace zvk
