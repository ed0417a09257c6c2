/*
 * Checks how one QSO line becomes the text of one record, first in its parts and then as a whole.
 * The small tables cover the band name, the dropping of a field and the cleaning of a raw line.
 * The large table sends raw lines through CleanQsoLine and then ParseCabrilloLine, which appends
 * to the records of a Conversion, and SplitRecordText takes the stored text apart for the
 * comparison. Cleaning has to come first, because the parsed fields are expected without tag and
 * hyphens.
 */
#include "cabadif/cabrillo_line.h"

#include <gtest/gtest.h>

#include "cabadif/cabadif_harness.h"

namespace zvk::cabadif {

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the type. Inside the
// unnamed namespace below it would not be found, and a failed comparison would no longer show the
// fields as record text.
void PrintTo(const QsoFields& f, std::ostream* os) { *os << '"' << RecordText(f) << '"'; }

namespace {

// The length separates bands that begin alike: "1800" has four characters and is 160m, "18068" has
// five and is 17m. Values just below a band edge count too, so "13999" gives 20m, and a text that
// fits no band gives an empty name.
TEST(AdifBandName, FirstTwoCharactersAndTheLengthGiveTheBand) {
  struct Case {
    const char* frequency;
    const char* band;
  } cases[] = {
      {"18068", "17m"},  {"18100", "17m"},  {"1800", "160m"}, {"1830", "160m"}, {"1999", "160m"},
      {"3500", "80m"},   {"3799", "80m"},   {"7000", "40m"},  {"7100", "40m"},  {"10100", "30m"},
      {"14000", "20m"},  {"13999", "20m"},  {"21000", "15m"}, {"20999", "15m"}, {"24890", "12m"},
      {"28000", "10m"},  {"29700", "10m"},  {"50", ""},       {"50100", ""},    {"", ""},
      {"PH", ""},
      // Cut to five characters first: six characters from "18" are 17 m.
      {"180000", "17m"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdifBandName(c.frequency), c.band) << c.frequency;
}

// The view itself is moved forward, so calls can follow one another along a line. A field without
// a blank after it leaves nothing, and a line that starts with a blank loses only that blank,
// since its first field is empty.
TEST(DropField, RemovesTheFieldAndTheBlanksAfterIt) {
  struct Case {
    const char* line;
    const char* rest;
  } cases[] = {
      {"CW 20030426 ", "20030426 "}, {"599   001 ", "001 "}, {"LAST ", ""},
      {"NOBLANK", ""},               {"", ""},              {" LEADING ", "LEADING "},
  };
  for (const auto& c : cases) {
    std::string_view line = c.line;
    DropField(line);
    EXPECT_EQ(line, c.rest) << '"' << c.line << '"';
  }
}

// Runs of blanks shrink to one and a blank is added at the end. That is why the first result ends
// in two blanks: one is left of the run after ZVK-123, the other is the added one.
TEST(CleanQsoLine, DropsTheTagHyphensAndBlankRuns) {
  EXPECT_EQ(CleanQsoLine("QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 ZVK-123  "),
            " 14000 CW 20030426 1234 Q1OWN 599 ZVK123  ");
  // Tabs pass through cleaning unchanged, so the parser has to accept them as separators itself;
  // the row with tabs below covers that.
  EXPECT_EQ(CleanQsoLine("QSO:\t7000\tCW"), "\t7000\tCW ");
}

// Raw QSO lines through cleaning and parsing, to the fields of the record.
TEST(ParseCabrilloLine, FieldsOfQsoLines) {
  using testing::ZvklogQso;
  using testing::ZvklogQsoLine;
  struct Case {
    const char* what;
    // Reports and numbers may look the same, so their position decides: in "59 59 DL1ABC 59 59"
    // the first of each pair is the report and the second the number, stored as "059". Numbers are
    // brought to three digits, so "7" gives "007" and "0012" gives "012".
    std::string line;
    // In order: call, date, time, frequency, band, mode, report, sent number, received number,
    // QTH. A received exchange with letters fills both of the last two, as "MA" does, while a
    // trailing "0" or the points of zvklog leave the QTH empty.
    QsoFields fields;
  } cases[] = {
      {"zvklog serial exchange", ZvklogQsoLine({}),
       {"Q2ABC", "20030426", "1234", "14000", "20m", "CW", "599", "001", "002", ""}},
      {"zvklog member exchange, new multiplier",
       ZvklogQsoLine({.call = "Q2ABC", .received = "ZVK-123", .points = "10", .mult = "123 "}),
       {"Q2ABC", "20030426", "1234", "14000", "20m", "CW", "599", "001", "ZVK123", "ZVK123"}},
      {"zvklog 160 m SSB dupe",
       ZvklogQsoLine({.frequency = " 1800", .mode = "PH", .time = "0005", .sent = "ZVK-7",
                      .call = "DL1ABC/P", .received = "012", .points = " -"}),
       {"DL1ABC/P", "20030426", "0005", "1800", "160m", "SSB", "59", "ZVK7", "012", ""}},
      {"sent serial 599: the numbers stay theirs", ZvklogQsoLine({.sent = "599", .received = "579"}),
       {"Q2ABC", "20030426", "1234", "14000", "20m", "CW", "599", "599", "579", ""}},
      {"received serial 599", ZvklogQsoLine({.sent = "012", .received = "599"}),
       {"Q2ABC", "20030426", "1234", "14000", "20m", "CW", "599", "012", "599", ""}},
      {"phone serials 59 on both sides",
       "QSO: 14200 PH 2003-04-26 1234 Q1OWN 59 59 DL1ABC 59 59          ",
       {"DL1ABC", "20030426", "1234", "14200", "20m", "SSB", "59", "059", "059", ""}},
      {"no reports in the log",
       "QSO: 14000 CW 2003-04-26 1234 Q1OWN 001 DL1ABC 002                  ",
       {"DL1ABC", "20030426", "1234", "14000", "20m", "CW", "599", "001", "002", ""}},
      {"one-digit time and numbers",
       "QSO: 7000 CW 2003-04-26 5 Q1OWN 599 7 DL1ABC 599 12 xxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       {"DL1ABC", "20030426", "0005", "7000", "40m", "CW", "599", "007", "012", "XXXXXXX"}},
      {"four-digit numbers with a leading zero",
       "QSO: 3512 CW 2003-04-26 2359 Q1OWN 599 0012 DL1ABC 599 0005 0                    ",
       {"DL1ABC", "20030426", "2359", "3512", "80m", "CW", "599", "012", "005", ""}},
      {"letters received: number and QTH",
       "QSO: 14025 CW 2003-04-26 1234 Q1OWN 599 001 W1AW 599 MA                   ",
       {"W1AW", "20030426", "1234", "14025", "20m", "CW", "599", "001", "MA", "MA"}},
      {"a QTH after the received number",
       "QSO: 21025 CW 2003-04-26 1234 Q1OWN 599 001 W1AW 599 002 ma 0              ",
       {"W1AW", "20030426", "1234", "21025", "15m", "CW", "599", "001", "002", "MA"}},
      {"no sent number: the record number stands in",
       "QSO: 18080 CW 2003-04-26 1234 Q1OWN 599 DL1ABC 599 15 0                    ",
       {"DL1ABC", "20030426", "1234", "18080", "17m", "CW", "599", "042", "015", ""}},
      {"tabs between the fields",
       "QSO:\t28010\tcw\t2003-04-26\t0815\tQ1OWN\t599\t001\tDL1ABC\t599\t002\tMA\t0\t\t\t\t",
       {"DL1ABC", "20030426", "0815", "28010", "10m", "CW", "599", "001", "002", "MA"}},
      {"phone", "QSO: 14200 PH 2003-04-26 1234 Q1OWN 59 001 DL1ABC 59 002          ",
       {"DL1ABC", "20030426", "1234", "14200", "20m", "SSB", "59", "001", "002", ""}},
      {"phone serials from 590 keep their 59",
       "QSO: 14200 PH 2003-04-26 1234 Q1OWN 59 591 DL1ABC 59 592          ",
       {"DL1ABC", "20030426", "1234", "14200", "20m", "SSB", "59", "591", "592", ""}},
      {"RTTY", "QSO: 14080 RY 2003-04-26 1234 Q1OWN 599 001 DL1ABC 599 002          ",
       {"DL1ABC", "20030426", "1234", "14080", "20m", "RTTY", "599", "001", "002", ""}},
      {"SSB as written by others", "QSO: 7050 SSB 2003-04-26 1234 Q1OWN 59 1 DL1ABC 59 2      ",
       {"DL1ABC", "20030426", "1234", "7050", "40m", "SSB", "59", "001", "002", ""}},
      {"an unknown mode", "QSO: 14070 FM 2003-04-26 1234 Q1OWN 599 001 DL1ABC 599 002      ",
       {"DL1ABC", "20030426", "1234", "14070", "20m", "UNKNOWN", "599", "001", "002", ""}},
      {"marks * and > are blanks",
       "QSO: 14000 CW 2003-04-26 1234 Q1OWN 599 001 >DL1ABC 599 002 *             ",
       {"DL1ABC", "20030426", "1234", "14000", "20m", "CW", "599", "001", "002", ""}},
      {"a frequency that is not a number",
       "QSO: 14MHz CW 2003-04-26 1234 Q1OWN 599 001 DL1ABC 599 002               ",
       {"DL1ABC", "20030426", "1234", "14MHz", "20m", "CW", "599", "001", "002", ""}},
      {"blanks only", std::string("QSO:") + std::string(70, ' '),
       {"", "", "", "", "", "UNKNOWN", "599", "", "", ""}},
      {"long fields are cut",
       "QSO: 1400000 CW 2003-04-26-12 123456 Q1OWN 599 12345678901 AB1CDEFGHIJKLMNOP 599 "
       "ABCDEFGHIJ",
       {"AB1CDEFGHIJKLMN", "20030426", "1234", "14000", "20m", "CW", "599", "1234567", "ABCDEFG",
        "ABCDEFG"}},
  };
  for (const auto& c : cases) {
    Conversion conversion;
    // A line without a sent number takes this count instead, padded to three digits, so that row
    // expects "042". The value differs from the numbers in the other rows, where it must not show
    // up.
    conversion.record_count = 42;
    ParseCabrilloLine(conversion, CleanQsoLine(c.line));
    // An assertion and not an expectation, because the lines below read records[0], which does not
    // exist when nothing was appended.
    ASSERT_EQ(conversion.records.size(), 1u);
    // Checked for every row, but the row of long fields strains it most: there the call is cut to
    // 15 characters, the frequency to 5, the time to 4 and the numbers and the QTH to 7.
    EXPECT_LE(conversion.records[0].size(), 78u) << c.what;
    EXPECT_EQ(SplitRecordText(conversion.records[0]), c.fields)
        << c.what << "\nrecord text: \"" << conversion.records[0] << '"';
  }
}

}  // namespace
}  // namespace zvk::cabadif
