#pragma once
// A station's log read as the logger reads it back, every QSO line scored
// by the logger's own scoring step in the order of the log, with the
// country list of the log's folder: the totals are those of the logger's
// score table.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/scoring_state.h"

namespace zvk::report {

// One QSO line of the log, scored.
struct ScoredQso {
  std::string date;  // as the line has it ("2026-12-30")
  std::string time;  // "HH:MM" as the line has it
  // Minutes since 1970-01-01 00:00 UTC; none when the date and time are no time.
  std::optional<std::int64_t> minute;
  int band = 1;  // 1 to 6
  int mode = 1;  // kCw or kSsb
  std::string call;  // without blanks
  int points = 0;    // 0 for a dupe
  bool dupe = false;
  bool member = false;      // the other station sent a member number
  std::string new_mult;     // the member number when it counted as a new multiplier
  char points_group = '1';  // the other station's points group
};

struct StationLog {
  std::string own_call;  // from the header's CALLSIGN line, else the log's base name
  std::string contest;   // from the header's CONTEST line
  char own_points_group = '1';
  std::vector<ScoredQso> qsos;
  ScoreCounters counters;  // per band and in total, as the score table has them
  std::int64_t final_score = 0;
  std::size_t lines_read = 0;
  std::size_t other_lines = 0;  // lines that are no QSO line (header, trailer, torn lines)
};

// Minutes since 1970 of a date "YYYY-MM-DD" and a time of hour and minute
// texts; none when they are no valid date and time.
std::optional<std::int64_t> MinuteOf(std::string_view date, std::string_view hour, std::string_view minute);

// Reads and scores the log. A log that cannot be opened or read is an IoError.
StationLog ReadStationLog(const std::filesystem::path& log);

}  // namespace zvk::report
