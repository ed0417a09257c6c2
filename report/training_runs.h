#pragma once
// The trainer's history beside the log (base name and ".TRN"), read by the
// trainer's own line reader: one line per finished run, its UTC start date
// and time, then key=value fields in any order, such as
//   2026-12-31 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3 best10=9
// A line that does not read, or of a run without a length, is skipped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zvk::report {

struct TrainingRun {
  std::string date;  // "2026-12-31"
  std::string time;  // "17:40"
  std::int64_t start_minute = 0;  // minutes since 1970, for the order
  long minutes = 0;  // above 0
  long qsos = 0;
  long claimed = 0;   // points
  long verified = 0;  // points
  long busts = 0;

  // QSOs per hour over the run.
  long Rate() const { return qsos * 60 / minutes; }
};

struct TrainingRuns {
  std::vector<TrainingRun> runs;  // in the file's order
  std::size_t skipped_lines = 0;
};

TrainingRuns ParseTrainingRuns(const std::vector<std::string>& lines);

}  // namespace zvk::report
