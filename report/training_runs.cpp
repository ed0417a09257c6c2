/*
 * Turns the lines of a training history into runs in their given order; a line that yields no run
 * is counted as skipped unless it is blank.
 */
#include "report/training_runs.h"

#include <optional>
#include <string_view>

#include "common/text.h"
#include "report/station_log.h"
#include "zvklog/model/training_history.h"

namespace zvk::report {
namespace {

std::optional<TrainingRun> ParseRun(std::string_view line) {
  const auto read = ParseTrainingRunLine(line);
  // TrainingRun::Rate divides by the minutes, so a run without a positive length must not get
  // through.
  if (!read || read->minutes <= 0) return std::nullopt;
  TrainingRun run;
  const std::string start_text = TrainingRunStart(*read);  // "2026-12-31 17:40"
  // The cuts rely on the fixed layout: ten characters of date, one separator, then the time.
  run.date = start_text.substr(0, 10);
  run.time = start_text.substr(11);
  const auto start = MinuteOf(run.date, run.time.substr(0, 2), run.time.substr(3, 2));
  if (!start) return std::nullopt;
  run.start_minute = *start;
  run.minutes = read->minutes;
  run.qsos = read->qsos;
  run.claimed = read->claimed;
  run.verified = read->verified;
  run.busts = read->busts;
  return run;
}

}  // namespace

TrainingRuns ParseTrainingRuns(const std::vector<std::string>& lines) {
  TrainingRuns result;
  for (const auto& line : lines) {
    if (auto run = ParseRun(line)) {
      result.runs.push_back(std::move(*run));
    } else if (!TrimBlanks(line).empty()) {
      ++result.skipped_lines;
    }
  }
  return result;
}

}  // namespace zvk::report
