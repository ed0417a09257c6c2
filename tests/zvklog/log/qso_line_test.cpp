/*
 * Pins down the text of a log line in both directions. BuildQsoLine writes fixed columns, while
 * ParseQsoLine reads tokens between blanks, so it also takes lines laid out differently. The two
 * have to agree, because a rebuilt log is made from what was parsed: a field read back wrongly
 * would be written back wrongly. The rules for file names, received exchanges, bands and QSO marks
 * have tables of their own, and most expected values include the padding blanks.
 */
#include "zvklog/log/qso_line.h"
#include "zvklog/model/station_files.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "zvklog/model/settings.h"

namespace zvk {
namespace {

// A QSO with its score, its time given as hour and minute in one text.
Qso ScoredQso(std::string_view date, std::string_view time, int band, int mode,
              std::string_view call, std::string_view sent, std::string_view received,
              std::string_view points, std::string_view mult) {
  // Copy counts from 1, so "1234" gives hour "12" and minute "34". The minute takes all the rest:
  // "12345" leaves "345", which the builder has to cut.
  return {.date = std::string(date), .band = band, .mode = mode, .hour = Copy(time, 1, 2),
          .minute = Copy(time, 3, time.size()), .call = std::string(call),
          .sent = std::string(sent), .received = std::string(received),
          .score = QsoScore{std::string(points), std::string(mult)}};
}

// Neither step changes what the other sees, so their order does not matter: RA1ABCD/QRP is cut to
// RA1ABCD/ and becomes RA1ABCD-. Calls that share their first eight characters also share a base
// name.
TEST(LogBaseName, CutsToEightAndReplacesSlashes) {
  struct Case {
    const char* call;
    const char* base;
  } cases[] = {
      {"Q1OWN", "Q1OWN"},       {"Q1OWN/P", "Q1OWN-P"},   {"RA1ABCD/QRP", "RA1ABCD-"},
      {"Q1OWN/P/MM", "Q1OWN-P-"}, {"DL/Q1OWN", "DL-Q1OWN"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LogBaseName(c.call), c.base) << c.call;
}

// Text starting with upper-case ZVK gets its dash if that is missing and is then cut to 8, so
// ZVK12345 becomes ZVK-1234 and the member number loses its 5 too. Other text is filled with zeros
// on the left to three characters and cut to four: 7 becomes 007, 12345 becomes 1234. Empty input
// stays blank rather than turning into 000. The text is 8 wide in every case, ready for its
// column.
TEST(NormaliseReceived, MemberAndSerialForms) {
  struct Case {
    const char* received;
    const char* text;    // 8 characters
    const char* member;
  } cases[] = {
      {"ZVK123", "ZVK-123 ", "123"},   {"ZVK-123", "ZVK-123 ", "123"},
      {"ZVK7", "ZVK-7   ", "7"},       {"ZVK", "ZVK-    ", ""},
      {"ZVK-", "ZVK-    ", ""},        {"ZVK12345", "ZVK-1234", "1234"},
      {"ZVK-1000", "ZVK-1000", "1000"}, {"zvk123", "zvk1    ", ""},  // only upper case is the member form
      {"7", "007     ", ""},          {"12", "012     ", ""},
      {"123", "123     ", ""},        {"1234", "1234    ", ""},
      {"12345", "1234    ", ""},      {"1234567", "1234    ", ""},
      {"", "        ", ""},         {"005/", "005/    ", ""},
      {"005/12", "005/    ", ""},     {"AB", "0AB     ", ""},
  };
  for (const auto& c : cases) {
    auto n = NormaliseReceived(c.received);
    EXPECT_EQ(n.text, c.text) << c.received;
    EXPECT_EQ(n.member_number, c.member) << c.received;
  }
}

// The phone report 59 is followed by an extra blank, so the exchange starts in the same column as
// after 599. Empty fields keep their blanks for the same reason. The third row fills the call and
// multiplier columns completely.
TEST(BuildQsoLine, ColumnsByteForByte) {
  struct Case {
    const char *own, *date, *time;
    int band, mode;
    const char *call, *sent, *received, *points, *mult, *line;
  } cases[] = {
      {"Q1OWN", "2003-04-26", "1234", 4, kCw, "Q2ABC", "001", "ZVK-123", "10", "123 ",
       "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 "},
      {"Q1OWN/P", "2003-04-27", "0001", 1, kSsb, "DL1ABC", "ZVK-42", "012", " -", "    ",
       "QSO:  1800 PH 2003-04-27 0001 Q1OWN/P      59  ZVK-42   DL1ABC       59  012        -      "},
      {"RA1ABCD/QRP", "2003-04-26", "2359", 6, kCw, "UA9ABCDEFGH", "1234", "ZVK-1000", "10",
       "1000",
       "QSO: 28000 CW 2003-04-26 2359 RA1ABCD/QRP  599 1234     UA9ABCDEFGH  599 ZVK-1000  10  1000"},
      {"Q1OWN", "2003-04-26", "1200", 3, kSsb, "", "", "", "  ", "    ",
       "QSO:  7000 PH 2003-04-26 1200 Q1OWN        59                        59                    "},
  };
  for (const auto& c : cases) {
    std::string line = BuildQsoLine(c.own, ScoredQso(c.date, c.time, c.band, c.mode, c.call,
                                                     c.sent, c.received, c.points, c.mult));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(line.size(), kQsoLineLength);
  }
}

TEST(BuildQsoLine, FrequencyOfEveryBand) {
  // Indexed by band - 1. Four-digit values carry a leading blank to fill the five columns that
  // start at offset 5.
  const char* frequency[] = {" 1800", " 3500", " 7000", "14000", "21000", "28000"};
  for (int band = 1; band <= 6; ++band)
    for (int mode : {kCw, kSsb}) {
      std::string line = BuildQsoLine(
          "Q1OWN", ScoredQso("2003-04-26", "1234", band, mode, "Q2ABC", "001", "005", " 2", "    "));
      EXPECT_EQ(line.size(), kQsoLineLength);
      EXPECT_EQ(line.substr(5, 5), frequency[band - 1]) << band;
      EXPECT_EQ(line.substr(11, 2), mode == kCw ? "CW" : "PH");
    }
}

// A frequency is written only if it is a plain number of four or five digits and BandFromFrequency
// maps it to the QSO's own band; otherwise the band's fixed value stands in. For example, 3800 on
// band 2 would read back as band 1, so 3500 is written.
TEST(BuildQsoLine, RadiosFrequencyOnlyWhereTheReadBackTakesItForTheBand) {
  struct Case {
    int band;
    const char* frequency;
    const char* field;
  };
  const Case cases[] = {
      {4, "14025", "14025"}, {3, "7030", " 7030"},  {1, "1999", " 1999"}, {2, "3799", " 3799"},
      // The read-back would take these for another band (1.8 MHz is its default).
      {2, "3800", " 3500"},  {6, "29600", "28000"}, {5, "14025", "21000"},
      // No frequency, or no number of kHz.
      {4, "", "14000"},      {4, "14", "14000"},    {4, "140250", "14000"}, {4, "14A25", "14000"},
      {4, " 1402", "14000"},
  };
  for (const Case& c : cases) {
    Qso q = ScoredQso("2003-04-26", "1234", c.band, kCw, "Q2ABC", "001", "005", " 2", "    ");
    q.frequency = c.frequency;
    const std::string line = BuildQsoLine("Q1OWN", q);
    EXPECT_EQ(line.size(), kQsoLineLength) << c.frequency;
    EXPECT_EQ(line.substr(5, 5), c.field) << c.band << " " << c.frequency;
    const ParsedQsoLine parsed = ParseQsoLine(line);
    // The line names the band nowhere but in its frequency, so a wrong value here would move the
    // QSO to another band.
    EXPECT_EQ(parsed.band, c.band) << c.frequency;
    // The rewrite carries the text over unchanged.
    Qso again = ScoredQso("2003-04-26", "1234", parsed.band, kCw, "Q2ABC", "001", "005", " 2", "    ");
    again.frequency = parsed.frequency;
    EXPECT_EQ(BuildQsoLine("Q1OWN", again), line);
  }
}

// Each field is cut on the right, so the columns after it stay in place. Nothing marks the cut:
// 100 points become 10 and multiplier 12345 becomes 1234, so values have to fit before they are
// passed in.
TEST(BuildQsoLine, OverlongFieldsAreCutToTheirColumns) {
  std::string line = BuildQsoLine("Q1OWNXXXXXXXX",
                                  ScoredQso("2003-04-26X", "12345", 4, kCw, "Q2ABCDEFGHIJK",
                                            "123456789", "ZVK-12345", "100", "12345"));
  EXPECT_EQ(line,
            "QSO: 14000 CW 2003-04-26 1234 Q1OWNXXXXXX  599 12345678 Q2ABCDEFGHI  599 ZVK-1234  10  1234");
}

// Only the first characters decide, so 20000 counts as band 4, 15000 as band 5 and 10000 as band
// 6. Whatever matches no prefix falls back to band 1, as 7300, 3400, CW and empty text do. Band 1
// can therefore also mean that the frequency was not understood.
TEST(BandFromFrequency, PrefixTableInOrder) {
  struct Case {
    const char* frequency;
    int band;
  } cases[] = {
      {"1800 ", 1}, {"1900 ", 1}, {"3500 ", 2}, {"3600 ", 2}, {"3799 ", 2}, {"7000 ", 3},
      {"7100 ", 3}, {"7200 ", 3}, {"7300 ", 1}, {"14000", 4}, {"20000", 4}, {"21000", 5},
      {"15000", 5}, {"28000", 6}, {"10000", 6}, {"10100", 6}, {"3400 ", 1}, {"1", 1},
      {"", 1},      {"     ", 1}, {"CW", 1},    {" 7000", 1},  // the token arrives without blanks in front
  };
  for (const auto& c : cases) EXPECT_EQ(BandFromFrequency(c.frequency), c.band) << c.frequency;
}

// The mark must stand at the very start in upper case, and the line needs at least 56 characters,
// which in the built layout is everything before the worked call. What follows the mark is not
// looked at, so 60 letters x pass as well.
TEST(IsQsoLine, LengthAndPlaceOfTheMark) {
  std::string line = "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC";
  struct Case {
    std::string line;
    bool taken;
  } cases[] = {
      {line, true},
      {line.substr(0, 56), true},
      {line.substr(0, 55), false},
      {" " + line, false},
      {"qso:" + line.substr(4), false},
      {"QSO:" + std::string(60, 'x'), true},
      {"START-OF-LOG: 2.0", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsQsoLine(c.line), c.taken) << c.line;
}

// Date, time, sent exchange and call are padded or cut to their widths, while the received
// exchange has no padding. Digits before a slash are filled to three, so 5/12 reads as 005/12 and
// /5 as 000/5. A mode other than CW counts as SSB, also when it is missing. If the call is not
// taken, parsing still goes on, which is how 599 ends up as the received exchange in that row.
TEST(ParseQsoLine, FieldsByTheTokenRule) {
  struct Case {
    const char* line;
    int band, mode;
    const char *date, *hour, *minute, *sent;
    const char* call;  // nullptr: not taken
    const char* received;
  } cases[] = {
      {"QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ",
       4, kCw, "2003-04-26", "12", "34", "001     ", "Q2ABC      ", "ZVK-123"},
      {"QSO:  1800 PH 2003-04-27 0001 Q1OWN        59  057      DL1ABC       59  5/12       2      ",
       1, kSsb, "2003-04-27", "00", "01", "057     ", "DL1ABC     ", "005/12"},
      // other programs' layouts: single blanks, RY, a short date and time
      {"QSO: 7012 RY 03-4-26 12 Q1OWN 599 1 Q2ABC 599 /5 x", 3, kSsb, "03-4-26   ", "12", "  ",
       "1       ", "Q2ABC      ", "000/5"},
      {"QSO: 21000 SSB 2003-04-26 0815 Q1OWN 59 ZVK-1 Q2ABC 59 12/ 0 ", 5, kSsb, "2003-04-26",
       "08", "15", "ZVK-1   ", "Q2ABC      ", "012/"},
      // fewer than 12 characters after the sent exchange: the call is not taken
      {"QSO: 14000 CW 2003-04-26 1234 Q1OWN 599 001 Q2ABC 599 ", 4, kCw, "2003-04-26", "12", "34",
       "001     ", nullptr, "599"},
      // the last field has no blank after it and reads as empty
      {"QSO: 28000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123", 6, kCw,
       "2003-04-26", "12", "34", "001     ", "Q2ABC      ", ""},
      {"QSO:", 1, kSsb, "          ", "  ", "  ", "        ", nullptr, ""},
      {"", 1, kSsb, "          ", "  ", "  ", "        ", nullptr, ""},
      {"   QSO: 3500 CW 2003-04-26 1234 Q1OWN 599 ZVK123456789 Q2ABCDEFGHIJKL 599 123456789 ", 2,
       kCw, "2003-04-26", "12", "34", "ZVK12345", "Q2ABCDEFGHI", "12345678"},
  };
  for (const auto& c : cases) {
    ParsedQsoLine q = ParseQsoLine(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(q.band, c.band);
    EXPECT_EQ(q.mode, c.mode);
    EXPECT_EQ(q.date, c.date);
    EXPECT_EQ(q.hour, c.hour);
    EXPECT_EQ(q.minute, c.minute);
    EXPECT_EQ(q.sent, c.sent);
    EXPECT_EQ(q.has_call, c.call != nullptr);
    // The call text is compared only when has_call is set; a wrong flag has already been reported
    // above.
    if (c.call && q.has_call) {
      EXPECT_EQ(q.call, c.call);
    }
    EXPECT_EQ(q.received, c.received);
  }
}

TEST(ParseQsoLine, ReadsBackEveryLineItBuilds) {
  for (int band = 1; band <= 6; ++band)
    for (int mode : {kCw, kSsb})
      for (const char* received : {"ZVK-1000", "005     ", "        "}) {
        // The widest call and multiplier are used, so the read-back is tried with the fewest
        // blanks between fields.
        std::string line = BuildQsoLine("Q1OWN/P", ScoredQso("2003-04-26", "2359", band, mode,
                                                              "UA9ABCDEFGH", "ZVK-42  ",
                                                              received, "10", "1000"));
        ParsedQsoLine q = ParseQsoLine(line);
        SCOPED_TRACE(line);
        EXPECT_EQ(q.band, band);
        EXPECT_EQ(q.mode, mode);
        EXPECT_EQ(q.date, "2003-04-26");
        EXPECT_EQ(q.hour + q.minute, "2359");
        EXPECT_EQ(q.sent, "ZVK-42  ");
        ASSERT_TRUE(q.has_call);
        EXPECT_EQ(q.call, "UA9ABCDEFGH");
        // The received exchange comes back without its padding: "005     " reads as 005. The blank
        // one must read as empty, not as the 10 points that follow it. ZVK-1000 holds no blank, so
        // find returns npos and substr keeps the whole text.
        EXPECT_EQ(q.received, std::string(received).substr(0, std::string(received).find(' ')));
      }
}

// No exact values are expected here, only the limits that hold for any input: a band from 1 to 6
// and fields of fixed width.
TEST(ParseQsoLine, GarbledBytesKeepTheFieldWidths) {
  std::string line = "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ";
  // The first text is given its length because a plain literal would end at the first zero byte.
  // The good line is cut at 60, inside the call, and at 75, inside the received exchange.
  const std::string garbled[] = {
      std::string("QSO:\0\0\0 \xff\xfe 1 2 3 4 5 6 7 8 9 10 11 12 13 14", 44),
      std::string(94, ' '),
      std::string(94, '/'),
      "QSO:" + std::string(90, '\t'),
      line.substr(0, 60),
      line.substr(0, 75),
      std::string("QSO: \x80\x81\x82 \xc0\xc1 \r\n ") + std::string(70, '\xb2') + " ",
  };
  for (const auto& g : garbled) {
    ParsedQsoLine q = ParseQsoLine(g);
    EXPECT_GE(q.band, 1);
    EXPECT_LE(q.band, 6);
    EXPECT_EQ(q.date.size(), 10u);
    EXPECT_EQ(q.hour.size() + q.minute.size(), 4u);
    EXPECT_EQ(q.sent.size(), 8u);
    if (q.has_call) {
      EXPECT_EQ(q.call.size(), 11u);
    }
    // Only an upper limit applies, since this field is not padded and may be empty.
    EXPECT_LE(q.received.size(), 8u);
  }
}

}  // namespace
}  // namespace zvk
