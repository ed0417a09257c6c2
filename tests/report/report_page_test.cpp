// The page: its charts with the bars and labels of the log, its totals,
// nothing fetched, and every text from the files escaped.
#include "report/report_page.h"

#include <gtest/gtest.h>

#include "report/report_log.h"
#include "support/temp_folder.h"

namespace zvk::testing {
namespace {

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The chart's SVG, or its empty text.
std::string_view Chart(std::string_view page, std::string_view id) {
  const auto at = page.find("id=\"" + std::string(id) + "\"");
  if (at == std::string_view::npos) return {};
  const auto end = page.find("</figure>", at);
  return page.substr(at, end - at);
}

report::ReportSources SourcesOf(const std::vector<std::string>& log_lines, const std::vector<std::string>& notes = {},
                                const std::vector<std::string>& runs = {}) {
  TempFolder folder;
  folder.WriteLines("RA3ABC.LOG", log_lines);
  report::ReportSources sources;
  sources.log_name = "RA3ABC.LOG";
  sources.log = report::ReadStationLog(folder / "RA3ABC.LOG");
  if (!notes.empty()) sources.notes = report::ParseNotes(notes);
  if (!runs.empty()) sources.training = report::ParseTrainingRuns(runs);
  return sources;
}

TEST(ReportPage, ChartsHaveABarAndLabelPerSlot) {
  const std::vector<std::string> qsos{
      ReportQsoLine({.time = "1405", .call = "DL1ABC", .received = "ZVK-7"}, 1),
      ReportQsoLine({.time = "1459", .call = "RA9XYZ"}, 2),
      ReportQsoLine({.mode = "PH", .time = "1510", .call = "RA9XYZ", .received = "ZVK-7"}, 3),
      ReportQsoLine({.time = "1700", .call = "RA9XYZ"}, 4),  // a dupe
  };
  const auto page = report::RenderReportPage(
      SourcesOf(ReportLog(qsos), {"14:30 DL1ABC     first note", "16:59            second", "20:00 X late"},
                {"2026-12-01 10:00 minutes=10 qsos=20 verified=50 busts=2",
                 "2026-11-01 10:00 minutes=30 qsos=60 verified=150 busts=0"}));
  struct Expected {
    const char* id;
    std::size_t bars, labels;
  } charts[] = {
      {"chart-hourly", 4, 4},          {"chart-rate", 19, 4},         {"chart-bandmode-qsos", 12, 12},
      {"chart-bandmode-points", 12, 12}, {"chart-mults", 4, 4},       {"chart-points", 4, 4},
      {"chart-groups", 1, 1},          {"chart-dupes", 6, 6},         {"chart-training-rate", 2, 2},
      {"chart-training-verified", 2, 2}, {"chart-training-busts", 2, 2},
  };
  for (const auto& c : charts) {
    SCOPED_TRACE(c.id);
    const auto chart = Chart(page, c.id);
    ASSERT_FALSE(chart.empty());
    EXPECT_EQ(Count(chart, "<g class=\"bar\""), c.bars);
    EXPECT_EQ(Count(chart, "class=\"bar-label\""), c.labels);
  }
  // The best 60 minutes: 14:05 to 15:04 holds two QSOs.
  EXPECT_NE(Chart(page, "chart-rate").find("Best 60 minutes: 2 QSOs from 2026-12-30 14:05"), std::string::npos);
  // Two notes fall on the hours of the log, the third after its last QSO.
  EXPECT_EQ(Count(Chart(page, "chart-hourly"), "class=\"marker\""), 2u);
  EXPECT_EQ(Count(page, "<td class=\"text\">first note</td>"), 1u);
  // The member 10 points and a multiplier on CW and on SSB, RA9XYZ of
  // another points group than RA3ABC 5, its second CW QSO a dupe.
  EXPECT_NE(page.find("<tr id=\"total-row\"><th>Total</th><td class=\"cw\">3</td><td class=\"ssb\">1</td>"
                      "<td class=\"points\">25</td><td class=\"mults\">2</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("final score <span id=\"final-score\">50</span>"), std::string::npos);
  EXPECT_NE(page.find("<span id=\"qso-lines\">4</span>"), std::string::npos);
  // Training runs in time order: November's first.
  EXPECT_LT(Chart(page, "chart-training-rate").find("2026-11-01"), Chart(page, "chart-training-rate").find("2026-12-01"));
}

// Notes have a time of day only: each stands at the first such time after
// the note before it, over midnight too; one past the last QSO's hour has no place.
TEST(ReportPage, NotesFollowEachOtherOverMidnight) {
  const std::vector<std::string> qsos{ReportQsoLine({.time = "2210"}, 1),
                                      ReportQsoLine({.date = "2026-12-31", .time = "0200", .call = "G4ABC"}, 2)};
  const auto page = report::RenderReportPage(
      SourcesOf(ReportLog(qsos), {"23:00 G4ABC      late", "01:00 G4ABC      early", "22:30 G4ABC      gone"}));
  const auto hourly = Chart(page, "chart-hourly");
  EXPECT_EQ(Count(hourly, "<g class=\"bar\""), 5u);
  EXPECT_EQ(Count(hourly, "class=\"marker\""), 2u);
  EXPECT_LT(hourly.find("23:00 G4ABC late"), hourly.find("01:00 G4ABC early"));
  EXPECT_EQ(hourly.find("gone"), std::string::npos);
}

TEST(ReportPage, EmptyLogGivesZerosAndEmptyCharts) {
  const auto page = report::RenderReportPage(SourcesOf(ReportLog({})));
  for (const char* id : {"chart-hourly", "chart-rate", "chart-mults"}) {
    EXPECT_NE(page.find("<p class=\"empty-chart\" id=\"" + std::string(id) + "\">"), std::string::npos) << id;
    EXPECT_EQ(Count(Chart(page, id), "class=\"bar\""), 0u) << id;
  }
  EXPECT_EQ(Count(Chart(page, "chart-bandmode-qsos"), "<g class=\"bar\""), 12u);
  EXPECT_NE(page.find("<td class=\"cw\">0</td><td class=\"ssb\">0</td><td class=\"points\">0</td><td class=\"mults\">0</td></tr></table>"),
            std::string::npos);
  EXPECT_NE(page.find("<span id=\"final-score\">0</span>"), std::string::npos);
  EXPECT_EQ(page.find("chart-training"), std::string::npos);
}

// Whatever the files hold, no text of theirs becomes markup, and the page
// asks for nothing from anywhere.
TEST(ReportPage, TextsFromTheFilesAreEscaped) {
  auto log = ReportLog({ReportQsoLine({.call = "<b>X&Y\"'"}, 1), ReportQsoLine({.call = "<b>X&Y\"'"}, 2)});
  log[2] = "CONTEST: <script>alert(1)</script>";
  log.insert(log.begin() + 5, "QSO: bad \x01\x80\xff\x1b[2J");
  auto sources = SourcesOf(log, {"12:00 <i>Q</i>      <img src=x onerror=alert(1)>"},
                           {"2026-12-01 10:00 minutes=10 qsos=20 verified=50 busts=2 note=<svg>"});
  sources.log_name = "a<b>&.LOG";
  sources.notices.push_back("\"<notes>\" CANNOT BE READ");
  const auto page = report::RenderReportPage(sources);
  for (const char* markup : {"<script", "<b>", "<i>", "<img", "alert(1)</"})
    EXPECT_EQ(page.find(markup), std::string::npos) << markup;
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("&lt;b&gt;X&amp;Y&quot;&#39;"), std::string::npos);
  EXPECT_NE(page.find("a&lt;b&gt;&amp;.LOG"), std::string::npos);
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  // Only the SVG namespace names a web address; nothing is loaded.
  EXPECT_EQ(Count(page, "http"), Count(page, "http://www.w3.org/2000/svg") + Count(page, "http-equiv"));
  EXPECT_EQ(Count(page, "src="), Count(page, "&lt;img src="));
  EXPECT_EQ(page.find("<link"), std::string::npos);
}

}  // namespace
}  // namespace zvk::testing
