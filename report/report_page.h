#pragma once
// The report page: one self-contained HTML file (inline SVG and style, no
// script, nothing fetched) of a station's log and, where the trainer kept
// one, its history. Every text from the files is escaped.
//
// What the page's tests find by id: the table "totals" (a row per band,
// tr.band-row with data-band, and tr#total-row; cells td.cw, td.ssb,
// td.points, td.mults), span#final-score and span#qso-lines; the charts
// (see svg_chart.h) chart-hourly, chart-rate, chart-bandmode-qsos,
// chart-bandmode-points, chart-mults, chart-points, chart-groups,
// chart-dupes, and with training runs chart-training-rate,
// chart-training-verified, chart-training-busts; the tables dupe-list,
// notes and training-runs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report/notes_file.h"
#include "report/station_log.h"
#include "report/training_runs.h"

namespace zvk::report {

struct ReportSources {
  std::string log_name;  // the log's file name, for the page's text
  StationLog log;
  std::optional<Notes> notes;            // none without a notes file
  std::optional<TrainingRuns> training;  // none without a training history
  std::vector<std::string> notices;      // what could not be read, for the page's top
  std::vector<std::filesystem::path> files;  // the files read
};

// Contiguous slots at most: longer spans chart only the slots with QSOs.
inline constexpr std::size_t kMaxContiguousHours = 72;
// Training runs with a label each; more are labelled every so many.
inline constexpr std::size_t kMaxLabelledRuns = 60;

std::string RenderReportPage(const ReportSources& sources);

}  // namespace zvk::report
