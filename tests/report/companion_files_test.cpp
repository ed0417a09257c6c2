// The notes and the trainer's history as the report reads them: what a
// line gives, and which lines are skipped.
#include <gtest/gtest.h>

#include "report/notes_file.h"
#include "report/training_runs.h"

namespace zvk::report {
namespace {

// Feeds the lines in one at a time, so an expected result is either one run or one skipped line.
// The accepted lines show that key order is free, that unknown keys and an empty value pass, and
// that tabs, doubled blanks and a final carriage return do no harm.
TEST(TrainingRuns, LinesGiveRunsOrAreSkipped) {
  using namespace std::string_literals;
  struct Case {
    // A std::string with the s suffix on the last two literals keeps their embedded NULs. As plain
    // C strings they would end there, and the first of the two would shrink to a well-formed line.
    std::string line;
    bool run;
    long minutes = 0, qsos = 0, verified = 0, busts = 0;
    // Stays 0 for lines without a claimed key, which still count as runs.
    long claimed = 0;
  } cases[] = {
      {"2026-12-31 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3 best10=9 activity=4 "
       "conditions=qrn,qsb,qrm,flutter,lids seed=12345", true, 10, 42, 117, 3, 126},
      {"2026-12-31 17:40 busts=0 verified=9 qsos=3 minutes=5", true, 5, 3, 9, 0},
      {"2026-12-31 17:40 minutes=5 qsos=3 verified=9 busts=1 colour=blue x= newkey=1", true, 5, 3, 9, 1},
      {"2026-12-31 17:40 minutes=5 qsos=3 verified=9 busts=1 =7", false},
      {"  2026-12-31\t17:40  minutes=5 qsos=3 verified=9 busts=1\r", true, 5, 3, 9, 1},
      {"2026-12-31 17:40 minutes=0 qsos=3 verified=9 busts=1", false},
      {"2026-12-31 17:40 qsos=3 verified=9 busts=1", false},
      {"2026-12-31 17:40 minutes=5 qsos=-3 verified=9 busts=1", false},
      {"2026-12-31 17:40 minutes=5 qsos=3x verified=9 busts=1", false},
      {"2026-12-31 17:40 minutes=5 qsos=99999999999999999999 verified=9 busts=1", false},
      {"2026-12-31 25:40 minutes=5 qsos=3 verified=9 busts=1", false},
      {"2026-12-31 1740 minutes=5 qsos=3 verified=9 busts=1", false},
      {"31.12.2026 17:40 minutes=5 qsos=3 verified=9 busts=1", false},
      {"minutes=5 qsos=3 verified=9 busts=1", false},
      {"2026-12-31 17:40 minutes=5 qsos=3 verified=9 busts=1 \0\x01 junk"s, false},
      {"2026-12-31 17:40 minutes=5 qsos=3\0 verified=9 busts=1"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseTrainingRuns({c.line});
    // Stops the test on a mismatch, since runs[0] is read further down.
    ASSERT_EQ(parsed.runs.size(), c.run ? 1u : 0u);
    EXPECT_EQ(parsed.skipped_lines, c.run ? 0u : 1u);
    if (!c.run) continue;
    const auto& run = parsed.runs[0];
    EXPECT_EQ(run.date, "2026-12-31");
    EXPECT_EQ(run.time, "17:40");
    EXPECT_EQ(run.minutes, c.minutes);
    EXPECT_EQ(run.qsos, c.qsos);
    EXPECT_EQ(run.verified, c.verified);
    EXPECT_EQ(run.busts, c.busts);
    EXPECT_EQ(run.claimed, c.claimed);
  }
  // Blank lines are neither runs nor counted as skipped.
  EXPECT_EQ(ParseTrainingRuns({"", "   "}).skipped_lines, 0u);
}

TEST(TrainingRuns, RateIsQsosPerHour) {
  const auto runs = ParseTrainingRuns({"2026-12-31 17:40 minutes=10 qsos=42 verified=117 busts=3",
                                       "2026-12-31 18:00 minutes=7 qsos=1 verified=2 busts=0"});
  ASSERT_EQ(runs.runs.size(), 2u);
  EXPECT_EQ(runs.runs[0].Rate(), 252);
  // One QSO in 7 minutes is 60 / 7 = 8.57 an hour, expected as 8: the rate is cut, not rounded.
  EXPECT_EQ(runs.runs[1].Rate(), 8);
  EXPECT_LT(runs.runs[0].start_minute, runs.runs[1].start_minute);
}

TEST(Notes, LinesGiveNotesOrAreSkipped) {
  // Of the eight lines four are notes. Hour 24, the time without a colon and the letters in place
  // of digits make the three skipped ones, and the empty line counts as neither.
  const auto notes = ParseNotes({"12:34 Q2ABC      QRM from <the> neighbour", "12:35            ", "07:05 ",
                                 "24:00 Q2ABC      late", "1234 Q2ABC", "", "ab:cd x", "23:59 DL1ABC/P   ok  "});
  ASSERT_EQ(notes.notes.size(), 4u);
  EXPECT_EQ(notes.notes[0].time, "12:34");
  EXPECT_EQ(notes.notes[0].minute_of_day, 12 * 60 + 34);
  EXPECT_EQ(notes.notes[0].call, "Q2ABC");
  EXPECT_EQ(notes.notes[0].text, "QRM from <the> neighbour");
  EXPECT_EQ(notes.notes[1].call, "");
  EXPECT_EQ(notes.notes[1].text, "");
  EXPECT_EQ(notes.notes[2].time, "07:05");
  EXPECT_EQ(notes.notes[3].call, "DL1ABC/P");
  // The call is padded to 11 characters, so the text begins at offset 17, as in the first note,
  // and loses its trailing blanks.
  EXPECT_EQ(notes.notes[3].text, "ok");
  EXPECT_EQ(notes.skipped_lines, 3u);
}

}  // namespace
}  // namespace zvk::report
