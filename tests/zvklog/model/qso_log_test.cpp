/*
 * Checks the QSO log as records of fixed columns, as lines of the list and as the panel of recent
 * QSOs on the screen. Records are numbered from 1 and reach the log through AddQsoRecord or
 * AddTestQso, with QsoCapacity as the limit. Replacing a record or bringing back a deleted one
 * leaves it without its score columns until SetRecordScore fills them. The log tests work on a
 * bare RunState; the panel needs a Harness for its screen.
 */
#include "zvklog/model/qso_log.h"
#include "zvklog/screens/recent_qsos.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk::testing {
namespace {

// The capacity is set here because the log takes no record beyond it; tests of a full log lower it
// themselves.
class QsoLogTest : public ::testing::Test {
 protected:
  QsoLogTest() : st(fake.platform) { st.startup.QsoCapacity = 3000; }
  // Calls run Q2A01, Q2A02 and so on, so the five characters from column 20 of a record tell which
  // one it is.
  void AddNumbered(int count) {
    for (int i = 1; i <= count; ++i) AddTestQso(st, "Q2A" + ZeroPad(i, 2), 4, kCw, "12" + ZeroPad(i, 2));
  }
  // Must be declared before st, which is constructed from its platform; members are initialised in
  // the order of declaration.
  platform::fake::FakePlatform fake{"."};
  RunState st;
};

// Date in columns 1 to 10, band 11 to 13, mode 14 to 15, time 16 to 19, call 20 to 30, sent 31 to
// 38, received 39 to 46, points 47 to 48 and multiplier 49 to 52. Each field keeps its full width,
// so band "7" is followed by two blanks.
TEST_F(QsoLogTest, RecordHasTheFixedColumns) {
  struct Case {
    int band, mode;
    const char* points;
    const char* mult;
    const char* record;
  };
  const Case cases[] = {
      {4, kCw, " 5", "    ", "2003-04-2614 CW1234Q2ABC      001     005      5    "},
      {3, kSsb, "10", " 12 ", "2003-04-267  PH1234Q2ABC      001     005     10 12 "},
      {1, kCw, " -", "1234", "2003-04-261.8CW1234Q2ABC      001     005      -1234"},
  };
  for (const Case& c : cases) {
    RunState fresh(fake.platform);
    fresh.startup.QsoCapacity = 3000;
    AddQsoRecord(fresh, {.date = "2003-04-26", .band = c.band, .mode = c.mode, .hour = "12",
                         .minute = "34", .call = Field("Q2ABC", 11), .sent = Field("001", 8),
                         .received = Field("005", 8), .score = QsoScore{c.points, c.mult}});
    ASSERT_EQ(fresh.log.Count(), 1u);
    EXPECT_EQ(fresh.log.Record(1), c.record);
    EXPECT_EQ(fresh.log.Record(1).size(), kRecordLength);
  }
}

TEST_F(QsoLogTest, FullLogAddsNothing) {
  st.startup.QsoCapacity = 5;
  AddNumbered(5);
  AddTestQso(st, "Q2NEW");
  EXPECT_EQ(st.log.Count(), 5u);
  EXPECT_EQ(Copy(st.log.Record(5), 20, 5), "Q2A05");
}

TEST_F(QsoLogTest, RemovingARecordKeepsTheOrderOfTheOthers) {
  AddNumbered(5);
  RemoveQsoRecord(st, 2);
  ASSERT_EQ(st.log.Count(), 4u);
  std::vector<std::string> calls;
  for (std::size_t n = 1; n <= st.log.Count(); ++n) calls.push_back(Copy(st.log.Record(n), 20, 5));
  EXPECT_EQ(calls, (std::vector<std::string>{"Q2A01", "Q2A03", "Q2A04", "Q2A05"}));
  // Numbers outside 1 to Count() are ignored and leave the log as it is.
  RemoveQsoRecord(st, 9);  // no such record
  RemoveQsoRecord(st, 0);
  EXPECT_EQ(st.log.Count(), 4u);
}

TEST_F(QsoLogTest, ReplacedRecordLosesItsScoreUntilRescored) {
  AddNumbered(2);
  // The first 46 columns are the record without its score. Copy counts from 1 and
  // std::string::replace from 0, so the call at column 20 is at offset 19.
  std::string edited = Copy(st.log.Record(1), 1, 46);
  edited.replace(19, 5, "Q2XYZ");
  Qso q = st.log.At(1);
  q.call = Field("Q2XYZ", 11);
  ReplaceQsoRecord(st, 1, q);
  EXPECT_EQ(st.log.Record(1), edited);
  SetRecordScore(st, 1, {"10", "123 "});
  EXPECT_EQ(st.log.Record(1), edited + "10123 ");
  // Re-scoring a scored record replaces its score columns.
  SetRecordScore(st, 2, {" -", "    "});
  EXPECT_EQ(Copy(st.log.Record(2), 47, 6), " -    ");
  EXPECT_EQ(st.log.Record(2).size(), kRecordLength);
}

// The buffer holds one QSO without its score, and restoring empties it, so a second restore
// returns false and adds nothing.
TEST_F(QsoLogTest, DeleteAndUndeleteTheNewestQso) {
  AddNumbered(5);
  const std::string newest = st.log.Record(5);
  RemoveLastQso(st);
  EXPECT_EQ(st.log.Count(), 4u);
  ASSERT_TRUE(st.log.UndeleteBuffer);
  EXPECT_EQ(RecordText(*st.log.UndeleteBuffer), Copy(newest, 1, 46));
  EXPECT_TRUE(RestoreLastQso(st));
  ASSERT_EQ(st.log.Count(), 5u);
  EXPECT_EQ(st.log.Record(5), Copy(newest, 1, 46));
  EXPECT_FALSE(st.log.UndeleteBuffer);
  EXPECT_FALSE(RestoreLastQso(st));
  EXPECT_EQ(st.log.Count(), 5u);
}

TEST_F(QsoLogTest, UndeleteIntoAFullLogStillEmptiesTheBuffer) {
  st.startup.QsoCapacity = 3;
  AddNumbered(3);
  RemoveLastQso(st);
  // Takes the place just freed: the count goes from 3 to 2 and back to 3, leaving no room for the
  // deleted QSO.
  AddTestQso(st, "Q2NEW");
  EXPECT_FALSE(RestoreLastQso(st));
  EXPECT_EQ(st.log.Count(), 3u);
  EXPECT_FALSE(st.log.UndeleteBuffer);
}

TEST_F(QsoLogTest, ListLineFollowsTheRuler) {
  AddQsoRecord(st, {.date = "2003-04-26", .band = 2, .mode = kCw, .hour = "07", .minute = "05",
                    .call = Field("DL1ABC", 11), .sent = Field("ZVK-12", 8),
                    .received = Field("ZVK-1234", 8), .score = QsoScore{"10", "1234"}});
  //                 1   5 8       17         29       38         48 51
  const std::string full = "3.5 CW 07:05    DL1ABC      ZVK-12   ZVK-1234  10 1234";
  EXPECT_EQ(FormatQsoListLine(st, 1), full);
  EXPECT_EQ(full.size(), 54u);
  ReplaceQsoRecord(st, 1, st.log.At(1));
  // Without a score the line ends three blanks after the received number, 48 characters instead of
  // 54.
  EXPECT_EQ(FormatQsoListLine(st, 1), full.substr(0, 45) + "   ");
}

TEST(RecentQsos, NewestStandsOnTheLastRow) {
  struct Case {
    int count;
    int first_shown;  // record on row 14, or on the first filled row
    int first_row;
  };
  // Seven rows, 14 to 20, fill from the bottom. With 3 records the first stands on row 18; with 10
  // the oldest three drop out and row 14 shows record 4. Row 21 for an empty log means that no row
  // is filled.
  const Case cases[] = {{0, 0, 21}, {1, 1, 20}, {3, 1, 18}, {7, 1, 14}, {10, 4, 14}};
  for (const Case& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      st.startup.QsoCapacity = 3000;
      for (int i = 1; i <= c.count; ++i) AddTestQso(st, "Q2A" + ZeroPad(i, 2));
      ShowRecentQsos(st);
    });
    const auto& s = h.screen();
    // Rows above the first filled one must be blank.
    for (int row = 14; row < c.first_row; ++row)
      EXPECT_TRUE(BlankIn(s, 4, row, 58, row)) << c.count << " records, row " << row;
    for (int row = c.first_row; row <= 20; ++row) {
      int n = c.first_shown + (row - c.first_row);
      EXPECT_TRUE(TextAt(s, 4, row, FormatQsoListLine(h.station(), n), screen::LightGrey, screen::Blue))
          << c.count << " records, row " << row;
    }
    EXPECT_TRUE(ColoursIn(s, operating_layout::kRecentQsos));
  }
}

}  // namespace
}  // namespace zvk::testing
