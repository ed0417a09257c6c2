#pragma once
// The one settings record of a run: the entrant, the station and the way the
// program is used.
#include <array>
#include <cstdint>
#include <string>

#include "zvklog/model/record_limits.h"

namespace zvk {

enum class LoggingMode : std::uint8_t { Operating = 1, WriteLog = 2, Training = 3 };

// Keying-port choices 1-4 COM1-COM4, 5-6 LPT1-LPT2, 7 none.
inline constexpr int kPortNone = 7;

inline constexpr std::size_t kOwnCallMax = 11;
inline constexpr std::size_t kMemberNumberMax = 4;
inline constexpr std::size_t kSentNumberMax = 8;
inline constexpr std::size_t kCategoryMax = 11;
inline constexpr std::size_t kEntrantTextMax = 62;

inline constexpr std::array<const char*, 7> kCategories{
    "SOAB-HP", "SOAB-LP", "SOAB-CW", "SOAB-SSB", "MOST", "SWL", "CHECK LOG"};

struct ContestSettings {
  std::string OwnCall;
  std::string MemberNumber;
  bool IsMember = false;
  std::string SentNumber;
  std::string Category = "SOAB-HP";
  int CategoryIndex = 1;
  std::string Rda;
  std::string Name;
  std::string Email;
  std::array<std::string, 3> Address;
  std::string Club;
  LoggingMode Mode = LoggingMode::Operating;
  int KeyingPortChoice = 1;
  int Band = 4;           // 1 to 6: 1.8, 3.5, 7, 14, 21, 28 MHz
  int OperatingMode = kCw;
  char CutZero = 'T';
  char CutOne = '1';
  char CutNine = '9';
  int SpeedStep = 14;
  int TrainerSpeedStep = 14;
  int PttDelayMs = 25;
  int CalibrationFactor = 100;
  bool CalibrationFromFile = false;
};

}  // namespace zvk
