// Whole runs of logging and starting again: the log lines with their score
// columns, the in-memory log, and the read-back that scores them afresh.
#include <array>

#include <gtest/gtest.h>

#include "log_test_support.h"
#include "support/harness.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

using testing::EnterQso;
using testing::Harness;
using testing::QsoInput;
using testing::QsoLines;
using testing::SetUpStation;

struct LoggedQso {
  QsoInput q;
  const char* received_points_mult;  // columns 74 to 91 of its line
};

// Own call Q1OWN, points group 1; DXCC.lst puts DL into group 5.
const LoggedQso kRun[] = {
    {{"Q2ABC", "001", "ZVK123", 4, kCw, "12", "00"}, "ZVK-123   10  123 "},
    {{"DL1ABC", "002", "5", 4, kCw, "12", "01"}, "005        5      "},   // other points group
    {{"Q2ABC", "003", "ZVK-123", 4, kCw, "12", "02"}, "ZVK-123    -      "},  // dupe
    {{"Q2ABC", "004", "ZVK-123", 4, kSsb, "12", "03"}, "ZVK-123   10  123 "},  // other mode
    {{"RA9ABC", "005", "12", 3, kCw, "12", "04"}, "012        5      "},   // home call area 9
    {{"RA3XYZ", "006", "ZVK-", 3, kCw, "12", "05"}, "ZVK-       2      "},  // no number: no member
    {{"Q3MEM", "007", "ZVK-123", 3, kCw, "12", "06"}, "ZVK-123   10  123 "},   // other band
    {{"Q4DEF", "008", "ZVK-123", 4, kCw, "12", "07"}, "ZVK-123   10      "},   // counted before
    {{"Q5GHI", "009", "ZVK-1000", 6, kSsb, "12", "08"}, "ZVK-1000  10  1000"},
    {{"Q5GHJ", "010", "ZVK-1001", 6, kSsb, "12", "09"}, "ZVK-1001  10      "},  // above 1000
    {{"G3ABC", "011", "1234567", 1, kCw, "12", "10"}, "1234       2      "},
    {{"Q2ABCDEFGHI", "012", "ZVK-7", 5, kCw, "12", "11"}, "ZVK-7     10    7 "},
    {{"Q2ABCDEFGHJ", "013", "ZVK-8", 5, kCw, "12", "12"}, "ZVK-8     10    8 "},  // 11th character differs
};

void LogTheRun(Harness& h) {
  h.folder.WriteLines("DXCC.lst", {"5 DL,DA"});
  auto result = h.Run([&](RunState& st) {
    SetUpStation(st);
    LoadDxccList(st);
    AnalyseOwnCall(st);
    for (const auto& qso : kRun) {
      EnterQso(st, qso.q);
      StoreQso(st);
    }
  });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  ASSERT_FALSE(result.script_exhausted);
}

TEST(LoggingRun, LinesCarryThePointsAndMultipliersOfTheRules) {
  Harness h;
  LogTheRun(h);
  auto lines = QsoLines(h.folder.ReadLines("Q1OWN.LOG"));
  ASSERT_EQ(lines.size(), std::size(kRun));
  EXPECT_EQ(lines[0],
            "QSO: 14000 CW 2003-04-26 1200 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ");
  for (std::size_t i = 0; i < std::size(kRun); ++i) {
    EXPECT_EQ(lines[i].size(), kQsoLineLength);
    EXPECT_EQ(lines[i].substr(73), kRun[i].received_points_mult) << kRun[i].q.call;
  }
  EXPECT_EQ(h.station().log.Count(), std::size(kRun));
  EXPECT_EQ(h.station().log.Record(1), "2003-04-2614 CW1200Q2ABC      001     ZVK-123 10123 ");
  // CW QSOs, SSB QSOs, points and multipliers per band (1.8 to 28) and in total.
  const std::array<std::array<std::int32_t, 4>, 8> counters = {{
      {},
      {1, 0, 2, 0}, {0, 0, 0, 0}, {3, 0, 17, 1}, {4, 1, 35, 2}, {2, 0, 20, 2}, {0, 2, 20, 1},
      {10, 3, 94, 6},
  }};
  EXPECT_EQ(h.station().scoring.Counters.Values, counters);
  EXPECT_EQ(FinalScore(h.station()), 564);
}

TEST(LoggingRun, StartingAgainReadsTheSameQsosBackScoredAfresh) {
  Harness h;
  LogTheRun(h);
  auto first_run = h.folder.ReadLines("Q1OWN.LOG");
  const ScoreCounters first_score = h.station().scoring.Counters;
  // A hand-edited score column does not survive: the QSO is scored again.
  auto edited = first_run;
  for (auto& line : edited)
    if (line.find("DL1ABC") != std::string::npos) line.replace(83, 2, "10");
  h.folder.WriteLines("Q1OWN.LOG", edited);

  auto result = h.Run([&](RunState& st) {
    SetUpStation(st);
    LoadDxccList(st);
    AnalyseOwnCall(st);
    st.startup.ExistingLogFound = true;
    ReplaceLogWithRebuild(st);
    AdvanceSerial(st, +1);
  });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  const RunState& st = h.station();
  EXPECT_EQ(QsoLines(h.folder.ReadLines("Q1OWN.LOG")), QsoLines(first_run));
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), edited);
  EXPECT_EQ(st.log.Count(), std::size(kRun));
  EXPECT_EQ(st.scoring.Counters.Values, first_score.Values);
  EXPECT_EQ(st.scoring.Rate.Counts, decltype(st.scoring.Rate.Counts){}) << "read back, not live";
  EXPECT_TRUE(testing::TextAt(h.screen(), 15, st.startup.SetupRow, "Reading log:   13 QSOs"));
  EXPECT_EQ(st.settings.Band, 5);
  EXPECT_EQ(st.settings.OperatingMode, kCw);
  EXPECT_EQ(st.settings.SentNumber, "014");
  EXPECT_EQ(st.logging.LastLoggedCall, "Q2ABCDEFGHJ");
}

}  // namespace
}  // namespace zvk
