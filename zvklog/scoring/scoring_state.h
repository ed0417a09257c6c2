#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "zvklog/startup/startup_state.h"

namespace zvk {

// The index holds a full station list and a different call in every QSO of a
// full log, so no logged call is ever left out of the dupe test.
inline constexpr std::size_t kStationListCapacity = 5000;
inline constexpr std::size_t kMaxWorkedCalls = kStationListCapacity + kMaxQsoCapacity;
inline constexpr std::size_t kWorkedEntryLength = 28;
inline constexpr std::size_t kMaxDxccEntries = 400;
inline constexpr std::size_t kDxccEntryMax = 255;

// The worked-calls index: entries of 28 characters in ascending order.
// 1-10 call key, 11-22 one flag per BandModeColumn ("1" worked), 23 "*" for
// a station-list entry, 24-27 member number, 28 blank.
struct WorkedCallIndex {
  std::vector<std::string> Entries;
};

// One flag per member number 1 to 1000 and band/mode column 11 to 22: set
// when the number has counted as a multiplier on that band and mode.
inline constexpr int kFirstMemberNumber = 1;
inline constexpr int kLastMemberNumber = 1000;
struct MultiplierTable {
  static constexpr int kColumns = 12;
  std::bitset<kLastMemberNumber * kColumns> Flags;

  static constexpr bool IsMemberNumber(long number) {
    return number >= kFirstMemberNumber && number <= kLastMemberNumber;
  }
  // number must be a member number and column 11 to 22.
  bool Test(long number, int column) const { return Flags.test(Bit(number, column)); }
  void Set(long number, int column) { Flags.set(Bit(number, column)); }
  void Clear() { Flags.reset(); }

 private:
  static std::size_t Bit(long number, int column) {
    return static_cast<std::size_t>(number - kFirstMemberNumber) * kColumns +
           static_cast<std::size_t>(column - 11);
  }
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
  MultiplierTable MultiplierFlags;
  ScoreCounters Counters;
  RateBuckets Rate;
  bool ShowMult = true;
  bool DupeFlag = false;
};

}  // namespace zvk
