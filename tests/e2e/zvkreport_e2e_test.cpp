// The real zvkreport on the log of a real zvklog run, its page opened in
// headless Chromium: no console message, nothing loaded but the page, each
// chart with its bars and labels, and the totals of the summary file that
// the run wrote and of the log's own QSO lines. The screenshot stays in the
// build folder for a person to look at.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "e2e/shell_command.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"
#include "report/report_log.h"

namespace zvk::e2e {
namespace {

const std::filesystem::path kCheckFolder = std::filesystem::path(ZVK_SOURCE_DIR) / "tests/report/browser-check";

// What the browser showed of the page, by the lines of check.js.
struct Shown {
  std::vector<std::string> console, requests, empty;
  struct Chart {
    int bars = 0, labels = 0, marks = 0, markers = 0, width = 0, height = 0;
  };
  std::map<std::string, Chart> charts;
  std::map<std::string, std::vector<long>> totals;  // band "1" to "6" or "total": cw, ssb, points, mults
  std::map<std::string, std::string> values;
};

Shown ParseShown(const std::string& output) {
  Shown shown;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    std::string rest;
    std::getline(words, rest);
    if (kind == "console") shown.console.push_back(line);
    if (kind == "request") shown.requests.push_back(name);
    if (kind == "empty") shown.empty.push_back(name);
    if (kind == "value") shown.values[name] = rest.empty() ? rest : rest.substr(1);
    std::istringstream numbers(rest);
    if (kind == "chart") {
      auto& c = shown.charts[name];
      numbers >> c.bars >> c.labels >> c.marks >> c.markers >> c.width >> c.height;
    }
    if (kind == "total")
      for (long n; numbers >> n;) shown.totals[name].push_back(n);
  }
  return shown;
}

// The score table of the summary file: per band and in total, CW and SSB
// QSOs, points, multipliers; and the final score.
struct SummaryScore {
  std::map<std::string, std::vector<long>> rows;
  std::string final_score;
};
SummaryScore ReadSummary(const std::vector<std::string>& lines) {
  SummaryScore score;
  const std::map<std::string, std::string> names{{"1.8", "1"}, {"3.5", "2"}, {"7  ", "3"},
                                                 {"14 ", "4"}, {"21 ", "5"}, {"28 ", "6"}, {"Tot", "total"}};
  for (const auto& line : lines) {
    if (line.starts_with("FINAL SCORE:")) score.final_score = line.substr(line.rfind(' ') + 1);
    if (line.size() < 30 || !names.contains(line.substr(0, 3))) continue;
    std::istringstream numbers(line.substr(line.starts_with("Total") ? 5 : 3));
    auto& row = score.rows[names.at(line.substr(0, 3))];
    for (long n; numbers >> n;) row.push_back(n);
  }
  return score;
}

// Counted from the log's lines, without the programs' code: the QSO lines,
// the clock hours and ten-minute slots from the first QSO's to the last's.
struct LogCount {
  long qso_lines = 0;
  long hours = 0, ten_minutes = 0;
};
LogCount CountLog(const std::vector<std::string>& lines) {
  LogCount count;
  std::vector<long> minutes;
  for (const auto& line : lines) {
    if (!line.starts_with("QSO:") || line.size() <= 55) continue;
    ++count.qso_lines;
    using namespace std::chrono;
    const year_month_day date{year{std::stoi(line.substr(14, 4))}, month{unsigned(std::stoi(line.substr(19, 2)))},
                              day{unsigned(std::stoi(line.substr(22, 2)))}};
    minutes.push_back(sys_days{date}.time_since_epoch().count() * 1440L + std::stoi(line.substr(25, 2)) * 60 +
                      std::stoi(line.substr(27, 2)));
  }
  if (minutes.empty()) return count;
  const auto [first, last] = std::minmax_element(minutes.begin(), minutes.end());
  count.hours = *last / 60 - *first / 60 + 1;
  count.ten_minutes = *last / 10 - *first / 10 + 1;
  return count;
}

// zvklog started on the prepared log (read back at start-up) and quit at
// once: the summary file gets the score table of the whole log. A log
// without QSOs gives no next serial: the first one offered is taken.
void RunZvklogOnTheLog(const testing::TempFolder& folder, bool has_qsos) {
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  if (!has_qsos) {
    ASSERT_TRUE(tmux.WaitForText("Sent Nr:", kScreenTimeout)) << tmux.Capture();
    tmux.SendKeys({"Enter"});
  }
  WaitForOperatingScreen(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  tmux.SendKeys({"M-q"});
  ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"y"});
  ASSERT_EQ(tmux.WaitForExit(std::chrono::seconds(30)), 0) << tmux.CapturedAfterExit();
}

bool BrowserCheckReady(std::string& missing) {
  if (!std::filesystem::exists(kCheckFolder / "node_modules/playwright-core"))
    missing = "playwright-core is not installed (npm ci in tests/report/browser-check)";
  else if (std::system("command -v chromium >/dev/null 2>&1") != 0 && !std::getenv("ZVK_CHROMIUM"))
    missing = "chromium is not installed";
  return missing.empty();
}

TEST(ZvkreportEndToEnd, PageInTheBrowserShowsTheTotalsOfTheSummary) {
  std::string missing;
  if (!BrowserCheckReady(missing)) {
    // The test command installs both: there a missing one fails.
    if (std::getenv("ZVK_REQUIRE_BROWSER_CHECK")) FAIL() << missing;
    GTEST_SKIP() << missing;
  }
  struct Case {
    const char* name;
    int qsos;
  } cases[] = {{"3000-qsos", 3000}, {"empty", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder folder;
    PrepareFolder(folder, testing::VariedQsoLines(c.qsos));
    RunZvklogOnTheLog(folder, c.qsos > 0);
    if (HasFatalFailure()) return;
    const SummaryScore summary = ReadSummary(folder.ReadLines("RA3ABC.SUM"));
    ASSERT_EQ(summary.rows.size(), 7u) << folder.Read("RA3ABC.SUM");
    const LogCount count = CountLog(folder.ReadLines("RA3ABC.LOG"));
    EXPECT_EQ(count.qso_lines, c.qsos);

    const auto report = RunShell(Quoted(ZVKREPORT_BINARY) + " " + Quoted((folder / "RA3ABC.LOG").c_str()) + " 2>&1");
    ASSERT_EQ(report.exit_code, 0) << report.output;
    const auto screenshot = std::filesystem::path(ZVK_BINARY_DIR) / "artefacts" / (std::string("zvkreport-") + c.name + ".png");
    std::filesystem::create_directories(screenshot.parent_path());
    std::filesystem::remove(screenshot);
    testing::TempFolder profile;
    const auto browser = RunShell("node " + Quoted((kCheckFolder / "check.js").c_str()) + " " +
                                  Quoted((folder / "RA3ABC.html").c_str()) + " " + Quoted(screenshot.c_str()) + " " +
                                  Quoted((profile / "chromium").c_str()));
    ASSERT_EQ(browser.exit_code, 0) << browser.output;
    const Shown shown = ParseShown(browser.output);

    EXPECT_EQ(shown.console, std::vector<std::string>{}) << browser.output;
    EXPECT_EQ(shown.requests, std::vector<std::string>{"file://" + (folder / "RA3ABC.html").string()});
    EXPECT_TRUE(std::filesystem::exists(screenshot));

    for (const auto& [row, numbers] : summary.rows) EXPECT_EQ(shown.totals.at(row), numbers) << row;
    EXPECT_EQ(shown.values.at("final-score"), summary.final_score);
    EXPECT_EQ(shown.values.at("qso-lines"), std::to_string(count.qso_lines));
    EXPECT_EQ(shown.totals.at("total").at(0) + shown.totals.at("total").at(1), count.qso_lines);

    struct Expected {
      const char* id;
      long bars, labels;
    };
    const std::vector<Expected> charts{
        {"chart-hourly", count.hours, count.hours},          {"chart-rate", count.ten_minutes, count.hours},
        {"chart-mults", count.hours, count.hours},           {"chart-bandmode-qsos", 12, 12},
        {"chart-bandmode-points", 12, 12},                   {"chart-points", 4, 4},
        {"chart-dupes", 6, 6},
    };
    for (const auto& expected : charts) {
      SCOPED_TRACE(expected.id);
      if (expected.bars == 0) {
        EXPECT_NE(std::find(shown.empty.begin(), shown.empty.end(), expected.id), shown.empty.end());
        continue;
      }
      ASSERT_TRUE(shown.charts.contains(expected.id));
      const auto& chart = shown.charts.at(expected.id);
      EXPECT_EQ(chart.bars, expected.bars);
      EXPECT_EQ(chart.labels, expected.labels);
      EXPECT_GT(chart.width, 0);
      EXPECT_GT(chart.height, 0);
    }
    if (c.qsos > 0) {
      EXPECT_EQ(shown.charts.at("chart-rate").marks, 1);
    }
  }
}

}  // namespace
}  // namespace zvk::e2e
