// The report scores a log as the logger's read-back does: the same score
// table, and each QSO the points the rebuilt log gives it.
#include "report/station_log.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/score_table.h"
#include "zvklog/model/station_files.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/scoring.h"
#include "report/report_log.h"

namespace zvk::testing {
namespace {

// The log read back by the logger in a run of RA3ABC: the score table
// and the rebuilt QSO lines.
struct LoggerReadBack {
  std::vector<std::string> score_table;
  // Compared by index with the report's QSOs, so both readers must keep the same lines in the same
  // order.
  std::vector<std::string> lines;
};
// Runs the logger's own steps inside one harness run: the own call is set before AnalyseOwnCall,
// and the country list is loaded before the log is read back. The result is what the report has to
// match.
LoggerReadBack ReadBackByTheLogger(Harness& h, const std::filesystem::path& log) {
  LoggerReadBack result;
  auto run = h.Run([&](RunState& st) {
    st.settings.OwnCall = "RA3ABC";
    st.startup.QsoCapacity = kMaxQsoCapacity;
    LoadDxccList(st);
    AnalyseOwnCall(st);
    TextLineReader old_log(log, kLogReadLineMax);
    // The rebuilt log gets a name of its own, so the log under test stays as written. It is
    // committed within the run and read from the folder afterwards.
    FileReplacement rebuilt(h.folder / "rebuilt.LOG");
    ReadBackLog(st, [&](std::string& line) { return old_log.Next(line); }, rebuilt.writer());
    rebuilt.Commit();
    // Taken inside the run, because the table is made from the run's state.
    result.score_table = ScoreTableLines(st, false);
  });
  // The message is evaluated only when the expectation fails, that is when io_error holds a value
  // to dereference.
  EXPECT_FALSE(run.io_error) << run.io_error->Report();
  result.lines = h.folder.ReadLines("rebuilt.LOG");
  return result;
}

// Puts the report's counters into the state of another run and prints them with the logger's
// ScoreTableLines. Both tables then come from the same formatter, and a difference between them
// comes from the counters.
std::vector<std::string> ScoreTableOf(Harness& h, const report::StationLog& log) {
  std::vector<std::string> lines;
  h.Run([&](RunState& st) {
    st.scoring.Counters = log.counters;
    lines = ScoreTableLines(st, false);
  });
  return lines;
}

TEST(StationLog, ScoresAsTheLoggersReadBack) {
  struct Case {
    const char* what;
    std::vector<std::string> log;
    bool country_list;
  };
  auto varied = VariedQsoLines(400);
  // Lines no logger wrote: torn, with NULs, without a call, far too long.
  auto damaged = varied;
  // The insertions run from front to back, and each index counts the lines already put in before
  // it.
  damaged.insert(damaged.begin() + 10, "QSO: 14000 CW 2026-12-30 14");
  // Offset 30 is where the own call starts. Three characters replace three, so the later columns
  // stay in place, and the explicit length is needed because a NUL would otherwise end the
  // literal.
  damaged[20].replace(30, 3, std::string("\0\0\0", 3));
  damaged.insert(damaged.begin() + 30, "QSO: 14000 CW 2026-12-30 1405 RA3ABC       599 001      ");
  // Copies the QSO line at 41 with 500 more characters and puts the copy in front of it, so the
  // same QSO then comes twice in a row.
  damaged.insert(damaged.begin() + 40, damaged[41] + std::string(500, 'X'));
  // Fields parted by single blanks, and so outside the fixed columns.
  damaged.insert(damaged.begin() + 50, "QSO: 7000 PH 2026-12-30 1406 RA3ABC 59 001 DL9ZZZ 59 ZVK-3");
  const std::vector<Case> cases{
      {"varied, with a country list", ReportLog(varied), true},
      {"varied, the built-in list alone", ReportLog(varied), false},
      {"damaged lines", ReportLog(damaged), true},
      {"no QSO", ReportLog({}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    if (c.country_list) h.folder.WriteLines("DXCC.lst", kCountryList);
    h.folder.WriteLines("RA3ABC.LOG", c.log);
    const auto report = report::ReadStationLog(h.folder / "RA3ABC.LOG");
    // The key has to be queued before the read-back, whose LoadDxccList brings up the message.
    if (!c.country_list) h.Press(Key::Enter);  // past the message that DXCC.lst is missing
    const auto logger = ReadBackByTheLogger(h, h.folder / "RA3ABC.LOG");
    EXPECT_EQ(ScoreTableOf(h, report), logger.score_table);
    EXPECT_EQ(report.own_call, "RA3ABC");
    EXPECT_EQ(report.contest, "ZVK CONTEST");
    // Counts the header, the damaged lines and END-OF-LOG too, not just the QSOs.
    EXPECT_EQ(report.lines_read, c.log.size());
    // Stops here on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(report.qsos.size(), logger.lines.size());
    long points = 0;
    for (std::size_t i = 0; i < report.qsos.size(); ++i) {
      const auto& q = report.qsos[i];
      // Points stand at offsets 83 and 84 and the multiplier at 87 to 90 of a rebuilt line.
      const std::string points_column = logger.lines[i].substr(83, 2), mult_column = logger.lines[i].substr(87, 4);
      EXPECT_EQ(q.dupe, points_column == " -") << logger.lines[i];
      // A dupe's column holds a dash and gives no number to compare. Its points still go into the
      // sum, so a dupe scored by mistake would upset the total below.
      if (!q.dupe) {
        EXPECT_EQ(std::to_string(q.points), TrimBlanks(points_column)) << logger.lines[i];
      }
      EXPECT_EQ(q.new_mult, TrimBlanks(mult_column)) << logger.lines[i];
      points += q.points;
    }
    EXPECT_EQ(points, report.counters.At(kTotalRow, kPoints));
  }
}

// The varied log has what the charts are to show.
TEST(StationLog, VariedLogHasDupesMembersAndGroups) {
  // Guards the test data itself: if VariedQsoLines lost its dupes, members or groups, the
  // comparison with the logger would still pass but prove less.
  Harness h;
  h.folder.WriteLines("DXCC.lst", kCountryList);
  h.folder.WriteLines("RA3ABC.LOG", ReportLog(VariedQsoLines(400)));
  const auto report = report::ReadStationLog(h.folder / "RA3ABC.LOG");
  std::set<int> points, bands;
  std::set<char> groups;
  int dupes = 0;
  for (const auto& q : report.qsos) {
    points.insert(q.points);
    // Band and mode in one number; six bands in two modes make the 12 expected below.
    bands.insert(q.band * 10 + q.mode);
    groups.insert(q.points_group);
    dupes += q.dupe;
    EXPECT_TRUE(q.minute.has_value()) << q.date << " " << q.time;
  }
  EXPECT_EQ(points, (std::set<int>{0, 2, 5, 10}));
  EXPECT_EQ(bands.size(), 12u);
  EXPECT_GE(groups.size(), 3u);
  EXPECT_GT(dupes, 0);
  EXPECT_GT(report.counters.At(kTotalRow, kMults), 0);
}

// Without a CALLSIGN line the log's base name is the own call.
TEST(StationLog, OwnCallFromTheHeaderOrTheName) {
  // The short Q1O in the header gives way to the base name Q1OWN, while Q9XYZ/P in the header wins
  // over it.
  Harness h;
  h.folder.WriteLines("Q1OWN.LOG", {"CALLSIGN: Q1O", ReportQsoLine({}, 1)});
  EXPECT_EQ(report::ReadStationLog(h.folder / "Q1OWN.LOG").own_call, "Q1OWN");
  h.folder.WriteLines("Q1OWN.LOG", {"CALLSIGN: Q9XYZ/P", ReportQsoLine({}, 1)});
  EXPECT_EQ(report::ReadStationLog(h.folder / "Q1OWN.LOG").own_call, "Q9XYZ/P");
}

// Minutes count from 1970-01-01 00:00, so 01:05 on the second day is 1440 + 65 = 1505. Month 13,
// day 32, hour 24, a blank for a digit, slashes and empty texts give no value rather than a nearby
// one.
TEST(StationLog, MinuteOfDateAndTime) {
  struct Case {
    const char *date, *hour, *minute;
    std::optional<std::int64_t> expected;
  } cases[] = {
      {"1970-01-01", "00", "00", 0},
      {"1970-01-02", "01", "05", 1440 + 65},
      {"2026-12-30", "14", "00", std::int64_t{20817} * 1440 + 840},
      {"2024-02-29", "23", "59", std::int64_t{19782} * 1440 + 1439},
      {"2026-13-01", "00", "00", std::nullopt},
      {"2026-12-32", "00", "00", std::nullopt},
      {"2026-12-30", "24", "00", std::nullopt},
      {"2026-12-30", "1 ", "00", std::nullopt},
      {"2026/12/30", "10", "00", std::nullopt},
      {"", "", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(report::MinuteOf(c.date, c.hour, c.minute), c.expected) << c.date;
}

}  // namespace
}  // namespace zvk::testing
