#pragma once
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/record_limits.h"

namespace zvk {

// The index holds a full station list and a different call in every QSO of a
// full log, so no logged call is ever left out of the dupe test.
inline constexpr std::size_t kStationListCapacity = 5000;
inline constexpr std::size_t kMaxWorkedCalls = kStationListCapacity + kMaxQsoCapacity;
inline constexpr std::size_t kMaxDxccEntries = 400;
inline constexpr std::size_t kDxccEntryMax = 255;

// The worked-calls index: entries of 29 characters in ascending order.
// 1-11 call key (the whole call, blank-padded), 12-23 one flag per
// BandModeColumn 11-22 ("1" worked), 24 "*" for a station-list entry,
// 25-28 member number, 29 blank.
struct WorkedCallIndex {
  std::vector<std::string> Entries;
};

inline constexpr std::size_t kCallKeyLength = kCallFieldMax;
inline constexpr std::size_t kWorkedEntryLength = 29;
inline constexpr std::size_t kStationListMarkAt = 24;
inline constexpr std::size_t kEntryMemberNumberAt = 25;
inline constexpr std::size_t kEntryMemberNumberLength = 4;

// The position (from 1) of a band/mode column's flag in an entry.
constexpr std::size_t WorkedFlagAt(int band_mode_column) {
  return static_cast<std::size_t>(band_mode_column) + 1;
}

inline std::string_view CallKeyOf(std::string_view entry) {
  return entry.substr(0, kCallKeyLength);
}

// Whether the entry's call was logged on the band and mode of the column.
inline bool WorkedOn(std::string_view entry, int band_mode_column) {
  std::size_t at = WorkedFlagAt(band_mode_column);
  return at >= 1 && at <= entry.size() && entry[at - 1] == '1';
}

// The member number stored in an entry, up to its first blank; empty when none.
inline std::string_view MemberNumberIn(std::string_view entry) {
  if (entry.size() < kEntryMemberNumberAt) return {};
  std::string_view number = entry.substr(kEntryMemberNumberAt - 1, kEntryMemberNumberLength);
  return number.substr(0, number.find(' '));
}

// A new entry: the call as its key, no band/mode worked, the station-list
// mark when it comes from the station list, and the member number.
inline std::string NewWorkedEntry(std::string_view call, std::string_view member_number = {},
                                  bool from_station_list = false) {
  std::string entry(kWorkedEntryLength, ' ');
  entry.replace(0, std::min(call.size(), kCallKeyLength), call.substr(0, kCallKeyLength));
  if (from_station_list) entry[kStationListMarkAt - 1] = '*';
  std::string_view number = member_number.substr(0, kEntryMemberNumberLength);
  entry.replace(kEntryMemberNumberAt - 1, number.size(), number);
  return entry;
}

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
