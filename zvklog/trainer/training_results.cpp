/*
 * Lays out the figures of a finished timed run as text and shows them with the last runs before
 * it. ShowTrainingResults takes the run's rows from ResultLines and the history rows from
 * LastRunLine, writes them at the places set in training_layout, and then waits for a key. Apart
 * from the rate, the numbers are printed as they stand in TrainingRun.
 */
#include "zvklog/trainer/training_results.h"

#include <algorithm>

#include "screen/helpers.h"
#include "zvklog/screens/training_layout.h"

namespace zvk {
namespace {

using namespace training_layout;

// Puts a zero before a single digit, so 7 gives "07" and 12 stays "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// QSOs per 10 minutes over the run, with one decimal.
std::string RatePer10(const TrainingRun& run) {
  // A run without a length would divide by zero, so it shows a dash.
  if (run.minutes <= 0) return "-";
  // Ten times the rate in whole numbers, cut off rather than rounded: 47 QSOs in 30 minutes give
  // 4700 / 30 = 156, shown as 15.6.
  const int tenths = run.qsos * 100 / run.minutes;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::vector<std::string> ResultLines(const TrainingRun& r) {
  // The labels above the last line are padded to 17 characters so that their figures start in one
  // column.
  return {
      "QSOs:            " + std::to_string(r.qsos),
      "Claimed score:   " + std::to_string(r.claimed),
      "Verified score:  " + std::to_string(r.verified),
      "Busted QSOs:     " + std::to_string(r.busts),
      "Rate per 10 min: " + RatePer10(r),
      "Best 10 min:     " + std::to_string(r.best10),
      "Activity " + std::to_string(r.activity) + ", " + r.conditions + ", seed " + std::to_string(r.seed),
  };
}

std::string LastRunLine(const TrainingRun& r) {
  return std::to_string(r.year) + "-" + Two(r.month) + "-" + Two(r.day) + " " + Two(r.hour) + ":" + Two(r.minute) +
         " " + std::to_string(r.minutes) + " min  " + std::to_string(r.qsos) + " QSOs  verified " +
         std::to_string(r.verified) + " of " + std::to_string(r.claimed);
}

void ShowTrainingResults(RunState& st, const TrainingRun& run, const std::vector<TrainingRun>& earlier,
                         const std::string& notice) {
  auto& s = st.screen();
  screen::ClearRegion(s, kResultsWindow);
  s.SetWindow(1, 1, screen::kColumns, screen::kRows);
  screen::WriteAtPosition(s, kResultsTitle, "Training run over: " + std::to_string(run.minutes) + " minutes");
  const auto lines = ResultLines(run);
  for (std::size_t i = 0; i < lines.size(); ++i)
    screen::WriteAtPosition(s, {kResultsFirstFigure.column, kResultsFirstFigure.row + static_cast<int>(i)}, lines[i]);
  screen::WriteAtPosition(s, kResultsLastRunsTitle, earlier.empty() ? "No runs before this one" : "Last runs:");
  // The rows come from the end of the list, in its order: 12 runs with room for 5 would show
  // indexes 7 to 11. An empty list gives 0 and the loop below is skipped.
  const std::size_t shown = std::min<std::size_t>(earlier.size(), kResultsLastRuns);
  for (std::size_t i = 0; i < shown; ++i)
    screen::WriteAtPosition(s, {kResultsFirstLastRun.column, kResultsFirstLastRun.row + static_cast<int>(i)},
                            LastRunLine(earlier[earlier.size() - shown + i]));
  if (!notice.empty()) screen::WriteAtPosition(s, kResultsNotice, notice.substr(0, 62));
  screen::WriteAtPosition(s, kResultsHint, "Press a key to go on");
  ui::ReadKey(st.ui);
}

}  // namespace zvk
