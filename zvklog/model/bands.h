#pragma once
// Bands 1 to 6 (1.8, 3.5, 7, 14, 21, 28 MHz) and modes 1 CW, 2 SSB.
#include <array>
#include <string>

namespace zvk {

inline constexpr int kBandCount = 6;

// The band's score-table name, 3 characters: "1.8", "3.5", "7  ", "14 ", "21 ", "28 ".
inline constexpr std::array<const char*, 7> kBandTableName{"", "1.8", "3.5", "7  ", "14 ", "21 ", "28 "};
// The band's short name: "1.8", "3.5", "7", "14", "21", "28".
inline constexpr std::array<const char*, 7> kBandShortName{"", "1.8", "3.5", "7", "14", "21", "28"};
// The mode's text in the log and on the screen: "CW", "PH".
inline constexpr std::array<const char*, 3> kModeText{"", "CW", "PH"};

// The band/mode column 11 to 22 of a worked-calls entry and the multiplier table.
constexpr int BandModeColumn(int band, int mode) { return 2 * band + mode + 8; }

}  // namespace zvk
