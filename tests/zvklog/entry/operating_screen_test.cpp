/*
 * Types scripted keys at the operating screen and checks the text, colours and run state they
 * leave behind. Keys and clock waits are queued on a Harness first; RunOperating then applies the
 * case's setup and runs QSO cycles until the script is used up, so the assertions see the moment
 * after the last key. The cases go from the start picture and the clock to the typing check
 * against the worked-calls index, the list of earlier QSOs with a call, and the help window. The
 * index and the log are filled separately in the setup, and several results depend on which of the
 * two knows the call.
 */
#include "zvklog/entry/help_window.h"

#include <gtest/gtest.h>

#include "screen/helpers.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/datetime/date_time_entry.h"
#include "support/screen_picture.h"

namespace zvk::testing {
namespace {

using namespace screen;
using namespace operating_layout;

// Compares every cell of the 80 by 25 screen, so a label that moves by one column or a colour that
// leaks past its area fails here.
TEST(OperatingScreen, MatchesTheMapInCw) {
  Harness h;
  auto run = RunOperating(h);
  // A run that ended for another reason than the used-up script would leave a half-drawn screen,
  // so the picture is compared only after this holds.
  ASSERT_TRUE(run.result.script_exhausted);
  // k the black margins, the top row and the blank CQ/Search label, b the
  // blue main area, e the entry line's colours (entry line, TOTAL, the
  // current band's numbers), r the club's mark, o an empty rate bar, s and S
  // the status area, c the function-key bar, the key-mode label and the
  // speed, w the keying style. The first clock tick has written the rate of
  // an empty log; the recent-QSO window and the lookup area are empty.
  const ColourLegend legend{
      {'k', {LightGrey, Black}}, {'b', {LightGrey, Blue}}, {'e', {Blue, LightGrey}},
      {'r', {LightCyan, Red}},   {'o', {Brown, Blue}},     {'s', {LightCyan, Black}},
      {'S', {Blue, Black}},      {'c', {Cyan, Black}},     {'w', {White, Black}},
  };
  // The first block holds the characters, the second one legend letter for each cell at the same
  // place. The numbers of band n stand in row 4 + n: the run starts on band 4 (14 MHz), so row 8
  // carries the entry line's colours, and another start band would move that strip.
  EXPECT_TRUE(Shows(h.screen(), {1, 1,
                                 {
                                     " ZAVIKON                                                           Alt+H = HELP ",
                                     "   CONTEST    0.0 QSOs╔═════════════════════════╕                               ",
                                     "       CLUB   per Mult║Band    QSOs:    Pts Mult│                               ",
                                     "  Rate:   0 QSOs/Hour ║       CW  SSB           │                               ",
                                     "                      ║1.8     0    0     0   0 │                               ",
                                     "                      ║3.5     0    0     0   0 │                               ",
                                     "                      ║7       0    0     0   0 │                               ",
                                     "                      ║14      0    0     0   0 │                               ",
                                     "                      ║21      0    0     0   0 │                               ",
                                     "                      ║28      0    0     0   0 │                               ",
                                     "   0←─────min─────→60 ║TOTAL   0    0     0   0 │                               ",
                                     " ╔════ Q1OWN log: ════════════════════════════════════════╕                     ",
                                     " ║ Mc  Md  UT      Station     Sent     Rec      Pts Mult │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║                                                        │                     ",
                                     " ║ 14  CW 12:00:00             001                        │                     ",
                                     " ╙────────────────────────────────────────────────────────┘ FuncKeys:   28 WpM  ",
                                     " ╒Esc═╕ ╒F1══╒F2══╒F3══╒F4══╕ ╒F5══╒F6══╒F7══╒F8══╕ ╒F9══╒F10═╕ ╒════════╕      ",
                                     " │STOP│ │BCEM│ NR │ TU │ DE │ │ STN│CL ?│NR ?│ BFR│ │BCEM│AUTO│ │        │      ",
                                     " └────┘ └────└────└────└────┘ └────└────└────└────┘ └────└────┘ └────VELM┘      ",
                                 },
                                 {
                                     "rrrrrrrrrkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                     "kbrrrrrrrrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbrrrrrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbeeeeeeeeeeeeeeeeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbboobbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbeeeeeeeeeeeeeeeeeeeeeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                                     "kbeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeebsssssssssssssssssssss",
                                     "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbccccccccccSSScccccccc",
                                     "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                                     "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccckkkkkkcckkkccc",
                                     "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccwwwwccccccc",
                                 },
                                 legend}));
  // The cursor waits in the call-sign field.
  EXPECT_EQ(h.screen().CursorColumn(), 20);
  EXPECT_EQ(h.screen().CursorRow(), 21);
}

// The parts of the screen that depend on the settings. The rate label and the WRITELOG text
// exclude each other, and the function-key bar needs both CW and a logging mode other than
// WRITELOG, so it is missing in the first two cases for different reasons.
TEST(OperatingScreen, ModeAndLoggingModeParts) {
  struct Case {
    const char* name;
    LoggingMode mode;
    int operating_mode;
    bool rate_label, key_bar;
    // Compared only in the cases without a key bar; with the bar, the same cells hold the FuncKeys
    // label.
    std::uint8_t status_background;
  };
  const Case cases[] = {
      {"SSB", LoggingMode::Operating, kSsb, true, false, Blue},
      {"WRITELOG", LoggingMode::WriteLog, kCw, false, false, Black},
      {"TRAINING", LoggingMode::Training, kCw, true, true, Black},
  };
  for (const Case& c : cases) {
    Harness h;
    RunOperating(h, [&](RunState& st) {
      st.settings.Mode = c.mode;
      st.settings.OperatingMode = c.operating_mode;
      st.settings.Band = 6;
    });
    const auto& s = h.screen();
    // The band name is padded to four cells, so that the mode text starts at column 4 + 4 = 8.
    EXPECT_TRUE(TextAt(s, 4, 21, std::string("28  ") + kModeText[c.operating_mode], Blue, LightGrey)) << c.name;
    // Comparing with the flag instead of expecting true also demands that the label is absent
    // where the flag is false. The next two checks work the same way.
    EXPECT_EQ(TextAt(s, 3, 4, "Rate:   0 QSOs/Hour", LightGrey, Blue), c.rate_label) << c.name;
    EXPECT_EQ(TextAt(s, 6, 7, "WRITELOG mode", White, Blue), !c.rate_label) << c.name;
    EXPECT_EQ(TextAt(s, 10, 23, "F1", Cyan, Black), c.key_bar) << c.name;
    if (!c.key_bar) {
      EXPECT_TRUE(BlankIn(s, kFunctionKeyRows.rect)) << c.name;
    }
    if (c.key_bar) {
      EXPECT_TRUE(TextAt(s, 60, 22, " FuncKeys:", Cyan, Black)) << c.name;
    } else {
      // Only colours are compared here. In SSB both are Blue, which hides whatever characters
      // stand in these cells.
      EXPECT_TRUE(ColoursIn(s, 60, 22, 80, 22, Blue, c.status_background)) << c.name;
    }
    if (c.mode == LoggingMode::WriteLog) {
      EXPECT_TRUE(TextAt(s, 11, 21, "02:     ")) << "WRITELOG shows the typed time, no clock";
    }
  }
}

// Starting at 23:59:58, three seconds lead to 00:00:01 of the next day. The tick has to carry more
// than the clock text: the contest date, the QSO's hour and minute and the rate bucket all move on
// while the cycle is still waiting for the Q.
TEST(OperatingScreen, ClockTicksAndReadsTheDateAtMidnight) {
  Harness h({2003, 4, 26, 23, 59, 58, 0});
  h.Wait(std::chrono::seconds(3)).Type("Q");
  RunOperating(h);
  RunState& st = h.station();
  EXPECT_TRUE(TextAt(h.screen(), 11, 21, "00:00:01", Blue, LightGrey));
  EXPECT_EQ(st.datetime.ContestDate, "2003-04-27");
  EXPECT_EQ(st.datetime.QsoHour, "00");
  EXPECT_EQ(st.datetime.QsoMinute, "00");
  // Bucket and column count from 1, so minute 0 belongs to the first of each.
  EXPECT_EQ(st.scoring.Rate.BucketIndex, 1);
  EXPECT_EQ(st.scoring.Rate.Column, 1);
}

// Minute 47 falls into bucket 8 but column 5, so the two advance at different rates and neither
// can stand in for the other.
TEST(OperatingScreen, RateBucketFollowsTheMinute) {
  Harness h({2003, 4, 26, 12, 47, 0, 0});
  RunOperating(h);
  EXPECT_EQ(h.station().scoring.Rate.BucketIndex, 8);
  EXPECT_EQ(h.station().scoring.Rate.Column, 5);
}

// The text takes only the last two digits of the year and puts 20 in front: 1999 becomes 2099 and
// 1903 becomes 2003. Month and day are padded to two digits, as 1903, 1, 5 shows with 2003-01-05.
TEST(SystemDate, ContestDateText) {
  struct Case {
    platform::UtcDateTime now;
    const char* want;
  };
  const Case cases[] = {
      {{2003, 4, 26}, "2003-04-26"},
      {{1999, 12, 31}, "2099-12-31"},
      {{1903, 1, 5}, "2003-01-05"},
      {{2026, 10, 9}, "2026-10-09"},
  };
  for (const Case& c : cases) EXPECT_EQ(ContestDateText(c.now), c.want) << c.now.year;
}

// ReadSystemDate runs alone here, without the operating screen or a QSO cycle, so the date comes
// straight from the clock the harness was given.
TEST(SystemDate, ReadFromTheUtcClock) {
  Harness h({2026, 12, 31, 23, 0, 0, 0});
  h.Run([](RunState& st) { ReadSystemDate(st); });
  EXPECT_EQ(h.station().datetime.ContestDate, "2026-12-31");
}

// The typing check: partial matches, exact match, known exchange and dupe.
class TypingCheck : public ::testing::Test {
 protected:
  // The flag columns the index entries use. The screen starts on 14 MHz CW, so an entry flagged
  // with k14Cw counts as worked for the typed call, while k7Cw marks a QSO on another band.
  static constexpr int k14Cw = BandModeColumn(4, kCw);
  static constexpr int k7Cw = BandModeColumn(3, kCw);

  // Queues the text and runs with the fixture's entries as the index. The run is over when this
  // returns, so entries must be filled and any keys that come before the text must be pressed on h
  // beforehand. The extra setup is called after the index is set and can therefore still change
  // it.
  OperatingRun Type(const std::string& text, const std::function<void(RunState&)>& more = {}) {
    h.Type(text);
    return RunOperating(h, [&](RunState& st) {
      st.scoring.Index.Entries = entries;
      if (more) more(st);
    });
  }
  const screen::TextScreen& s() { return h.screen(); }

  Harness h;
  std::vector<std::string> entries;
};

// Q2ABC contains the typed Q, yet nothing is listed: the search starts with the second character.
// The exchange may still be filled automatically afterwards.
TEST_F(TypingCheck, OneCharacterOnlyClearsTheLookup) {
  entries = {IndexEntry("Q2ABC")};
  Type("Q");
  EXPECT_TRUE(BlankIn(s(), kPartialMatches.rect));
  EXPECT_TRUE(h.station().entry.AutoFillExchange);
}

// All 38 entries contain AB, but the area holds three columns of ten, so the first 30 in index
// order are shown. The last five numbered calls and the three with AB elsewhere find no room, and
// they must not spill over into other cells.
TEST_F(TypingCheck, PartialMatchesFillThreeColumnsOfTen) {
  for (int i = 0; i < 35; ++i) entries.push_back(IndexEntry("Q" + ZeroPad(i, 2) + "AB"));
  entries.push_back(IndexEntry("XABYZ"));       // AB at position 2
  entries.push_back(IndexEntry("DL1ABC"));      // AB at position 4
  entries.push_back(IndexEntry("123456789AB")); // AB at position 10
  Type("AB");
  // A column's tenth and eleventh characters lie under the next column's first two.
  for (int m = 0; m < 30; ++m) {
    // Columns are nine cells apart and are filled from top to bottom. Match 17 stands at column 51
    // + 9 = 60, row 2 + 7 = 9; the last one, 29, at column 69, row 11.
    int column = 51 + 9 * (m / 10), row = 2 + m % 10;
    EXPECT_TRUE(TextAt(s(), column, row, Field("Q" + ZeroPad(m, 2) + "AB", m < 20 ? 9 : 10),
                       LightGrey, Blue)) << m;
  }
  EXPECT_TRUE(BlankIn(s(), 50, 2, 50, 11));
  EXPECT_TRUE(BlankIn(s(), 79, 2, 80, 11));
  // No entry is the call AB itself, and a partial match alone gives no exchange.
  EXPECT_FALSE(h.station().operating.KnownExchangeFound);
}

// AB is found at positions 2, 4 and 10 of the first three calls. The fourth call does not contain
// it and is listed because AB is its member number. The calls appear in index order, one per row
// from row 2.
TEST_F(TypingCheck, MatchesWithinTheCallPartOnly) {
  entries = {IndexEntry("XABYZ"), IndexEntry("DL1ABC"), IndexEntry("123456789AB"),
             IndexEntry("Q2XY", {}, "AB")};
  Type("AB");
  EXPECT_TRUE(TextAt(s(), 51, 2, "XABYZ      "));
  EXPECT_TRUE(TextAt(s(), 51, 3, "DL1ABC     "));
  EXPECT_TRUE(TextAt(s(), 51, 4, "123456789AB")) << "the whole call is the call part";
  EXPECT_TRUE(TextAt(s(), 51, 5, "Q2XY       ")) << "AB is its member number";
  EXPECT_TRUE(BlankIn(s(), 51, 6, 80, 11));
}

// A member number has to match as a whole: 1234 and 12 are not listed for 123. None of the calls
// contains 123, so the two lines can come only from the member numbers, and they follow each other
// without a gap for the skipped entry.
TEST_F(TypingCheck, MemberNumberListsItsCalls) {
  entries = {IndexEntry("Q2AAA", {}, "123"), IndexEntry("Q2BBB", {}, "1234"),
             IndexEntry("Q2CCC", {}, "123"), IndexEntry("Q2DDD", {}, "12")};
  Type("123");
  EXPECT_TRUE(TextAt(s(), 51, 2, "Q2AAA     "));
  EXPECT_TRUE(TextAt(s(), 51, 3, "Q2CCC     "));
  EXPECT_TRUE(BlankIn(s(), 51, 4, 60, 11));
}

// The first 40 entries all contain Q2AB and use up the 30 places. The call itself comes as number
// 41, so the search for the exact call has to go on after the list is full. The exchange is built
// from the member number: 77 gives ZVK-77.
TEST_F(TypingCheck, ExactMatchBeyondThirtyStillGivesTheKnownExchange) {
  for (int i = 0; i < 40; ++i) entries.push_back(IndexEntry("Q2AB" + ZeroPad(i, 2)));
  entries.push_back(IndexEntry("Q2AB", {}, "77"));
  Type("Q2AB");
  const auto& op = h.station().operating;
  EXPECT_TRUE(op.KnownExchangeFound);
  EXPECT_EQ(op.KnownExchange, "ZVK-77");
  EXPECT_EQ(op.KnownMemberNumber, "77");
}

// Red marks a listed call that was worked on the present band and mode, but only the typed call
// itself can be a dupe. Q2ABC is flagged for 7 MHz and stays grey; XQ2ABC is flagged for 14 MHz CW
// and turns red without raising the warning. The known exchange is found whether or not the call
// is a dupe.
TEST_F(TypingCheck, WorkedOnAnotherBandIsNoDupe) {
  entries = {IndexEntry("Q2ABC", {k7Cw}, "123"), IndexEntry("XQ2ABC", {k14Cw})};
  Type("Q2ABC");
  EXPECT_TRUE(TextAt(s(), 51, 2, "Q2ABC     ", LightGrey, Blue));
  EXPECT_TRUE(TextAt(s(), 51, 3, "XQ2ABC    ", LightRed, Blue)) << "worked on 14 MHz CW";
  EXPECT_TRUE(BlankIn(s(), kDupeMarker.rect));
  EXPECT_FALSE(h.station().scoring.DupeFlag);
  EXPECT_EQ(h.station().operating.KnownExchange, "ZVK-123");
}

// Four QSOs with the same call are logged, and the one shown must agree in band and mode as well.
// The newest two are on 7 MHz and in SSB, so the line comes from 11:02, the later of the two on 14
// MHz CW.
TEST_F(TypingCheck, DupeShowsTheLatestQsoOnThisBandAndMode) {
  entries = {IndexEntry("Q2ABC", {k14Cw})};
  h.Press(Key::AltH);  // the help window is open when the dupe is typed
  Type("Q2ABC", [](RunState& st) {
    AddTestQso(st, "Q2ABC", 4, kCw, "1001", "001", "011");
    AddTestQso(st, "Q2ABC", 4, kCw, "1102", "002", "012");
    AddTestQso(st, "Q2ABC", 3, kCw, "1203", "003", "013");
    AddTestQso(st, "Q2ABC", 4, kSsb, "1304", "004", "014");
  });
  const RunState& st = h.station();
  EXPECT_TRUE(st.scoring.DupeFlag);
  // The dupe's QSO line needs the area the help window covers, so the warning closes the window.
  EXPECT_FALSE(st.operating.HelpShown);
  EXPECT_TRUE(TextAt(s(), 53, 21, " DUPE ", Yellow, Red));
  EXPECT_TRUE(TextAt(s(), 68, 1, "Alt+H = Help", LightGrey, Black));
  EXPECT_TRUE(TextAt(s(), 50, 10, "Mc  MD  UT   Sent     Rcvd", White, Blue));
  EXPECT_TRUE(TextAt(s(), 50, 11, "14  CW 11:02 002      012     ", White, Blue));
  // Rows 10 and 11 are left out of the two blank checks because the header and the dupe's QSO
  // stand there.
  EXPECT_TRUE(BlankIn(s(), 60, 2, 80, 9)) << "the help window is closed";
  EXPECT_TRUE(BlankIn(s(), 60, 12, 80, 18)) << "the help window is closed";
}

// The whole call is the key: calls of 11 characters that differ only in the
// last one are different stations.
TEST(TypingCheckKey, TheEleventhCharacterTellsCallsApart) {
  // Both typed calls share their first ten characters with the logged UA1ABCDEFGH. A comparison
  // cut off at ten would report the first one as a dupe and hand it the other station's exchange.
  struct Case {
    const char* typed;
    bool dupe;
  } cases[] = {{"UA1ABCDEFGX", false}, {"UA1ABCDEFGH", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    h.Type(c.typed);
    RunOperating(h, [](RunState& st) {
      st.scoring.Index.Entries = {IndexEntry("UA1ABCDEFGH", {BandModeColumn(4, kCw)}, "7")};
      AddTestQso(st, "UA1ABCDEFGH", 4, kCw, "1001", "001", "ZVK-7");
    });
    const auto& s = h.screen();
    EXPECT_EQ(h.station().scoring.DupeFlag, c.dupe);
    EXPECT_EQ(h.station().operating.KnownExchangeFound, c.dupe);
    if (c.dupe) {
      EXPECT_TRUE(TextAt(s, 53, 21, " DUPE ", Yellow, Red));
      EXPECT_TRUE(TextAt(s, 50, 11, "14  CW 10:01 001      ZVK-7   ", White, Blue));
    } else {
      // The typed call is as long as the indexed one but different, so it is not contained in it
      // either and the list of partial matches stays empty.
      EXPECT_TRUE(BlankIn(s, kDupeMarker.rect));
      EXPECT_TRUE(BlankIn(s, kPartialMatches.rect));
    }
  }
}

// The warning comes from the flag in the index, the QSO line from the log. Here the index says
// worked on 14 MHz CW while the log has the call only on 7 MHz, so the header appears with nothing
// beneath it and the other band's QSO is not shown in its place.
TEST_F(TypingCheck, DupeMissingFromTheLogShowsTheHeaderOnly) {
  entries = {IndexEntry("Q2ABC", {k14Cw})};
  Type("Q2ABC", [](RunState& st) { AddTestQso(st, "Q2ABC", 3); });
  EXPECT_TRUE(TextAt(s(), 53, 21, " DUPE ", Yellow, Red));
  EXPECT_TRUE(TextAt(s(), 50, 10, "Mc  MD  UT   Sent     Rcvd", White, Blue));
  EXPECT_TRUE(BlankIn(s(), 50, 11, 80, 11));
}

TEST_F(TypingCheck, BackspaceClearsTheDupeWarning) {
  entries = {IndexEntry("Q2ABC", {k14Cw})};
  // The Backspace has to be in the script before the run starts, so the Type helper, which runs at
  // once, cannot be used.
  h.Type("Q2ABC").Press(Key::Backspace);
  RunOperating(h, [&](RunState& st) { st.scoring.Index.Entries = entries; });
  EXPECT_TRUE(BlankIn(s(), kDupeMarker.rect));
  EXPECT_FALSE(h.station().scoring.DupeFlag);
  // The remaining Q2AB is no longer the worked call, which ends the warning, but Q2ABC still
  // matches in part and keeps its red colour.
  EXPECT_TRUE(TextAt(s(), 51, 2, "Q2ABC     ", LightRed, Blue));
}

// What the check found for a call goes when the call goes.
TEST_F(TypingCheck, LookupOfARemovedCallIsForgotten) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  // Four Backspaces leave only the Q of Q2ABC, one character too few for a lookup. Esc empties the
  // field at once.
  const Case cases[] = {
      {"Backspace to one character", {Key::Backspace, Key::Backspace, Key::Backspace, Key::Backspace}},
      {"Esc", {Key::Esc}},
  };
  for (const Case& c : cases) {
    // The fixture's own harness lives for the whole test, so each case takes a new one to start
    // with an empty script and state.
    Harness fresh;
    fresh.Type("Q2ABC");
    for (Key key : c.keys) fresh.Press(key);
    // Space is the key that fills in a known exchange, so a result left over from the removed call
    // would turn up in the exchange field.
    fresh.Press(Key::Space);
    RunOperating(fresh, [](RunState& st) {
      // Flag and member number together make the typed call a dupe with a known exchange, so both
      // results exist before the call is removed.
      st.scoring.Index.Entries = {IndexEntry("Q2ABC", {BandModeColumn(4, kCw)}, "123")};
    });
    const RunState& st = fresh.station();
    EXPECT_FALSE(st.scoring.DupeFlag) << c.name;
    EXPECT_FALSE(st.operating.KnownExchangeFound) << c.name;
    EXPECT_EQ(st.entry.ExchangeField, "") << c.name << ": no exchange of the removed call";
    EXPECT_TRUE(BlankIn(fresh.screen(), kDupeMarker.rect)) << c.name;
  }
}

// Esc on the call takes away everything the typing check showed for it,
// as the check itself does once the call is too short.
TEST_F(TypingCheck, EscOnTheCallLeavesNothingOfItsLookup) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
  };
  // In the second case the two Tabs go to the exchange and back, so that Esc acts on the call
  // field again after more has been shown than the typing check alone draws.
  const Case cases[] = {
      {"a dupe", {Key::Esc}},
      {"needed multipliers, back from the exchange", {Key::Tab, Key::Tab, Key::Esc}},
  };
  for (const Case& c : cases) {
    Harness fresh;
    fresh.Type("Q2ABC");
    for (Key key : c.keys) fresh.Press(key);
    RunOperating(fresh, [](RunState& st) {
      // Needed for the second case, in which the needed multipliers are on the screen when Esc
      // comes.
      st.scoring.ShowMult = true;
      st.scoring.Index.Entries = {IndexEntry("Q2ABC", {BandModeColumn(4, kCw)}, "123")};
      AddTestQso(st, "Q2ABC", 4, kCw, "1001", "001", "123");
    });
    EXPECT_EQ(fresh.station().entry.CallField, "") << c.name;
    EXPECT_TRUE(BlankIn(fresh.screen(), kPartialMatches.rect)) << c.name << "\n" << Dump(fresh.screen());
    EXPECT_TRUE(BlankIn(fresh.screen(), 60, 12, 80, 20)) << c.name << "\n" << Dump(fresh.screen());
    EXPECT_TRUE(BlankIn(fresh.screen(), kDupeMarker.rect)) << c.name;
  }
}

// Filling happens only into an exchange nobody has touched. With an empty field Space brings
// ZVK-123; a typed 9 is kept, and an exchange emptied with Esc stays empty, even after two more
// Spaces.
TEST_F(TypingCheck, SpaceFillsTheKnownExchange) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* want;
  };
  const Case cases[] = {
      {"member, empty exchange", {Key::Space}, "ZVK-123"},
      {"exchange typed first", {Key::F12, Key::Char('9'), Key::Space, Key::Space}, "9"},
      {"after Esc in the exchange", {Key::Space, Key::Esc, Key::Space, Key::Space}, ""},
  };
  for (const Case& c : cases) {
    Harness fresh;
    fresh.Type("Q2ABC");
    for (Key key : c.keys) fresh.Press(key);
    // The entry has a member number but no worked flag, so the call is known without being a dupe.
    RunOperating(fresh, [](RunState& st) { st.scoring.Index.Entries = {IndexEntry("Q2ABC", {}, "123")}; });
    EXPECT_EQ(fresh.station().entry.ExchangeField, c.want) << c.name;
    // Field pads the expected text to the full eight cells, so characters left over from a longer
    // exchange would be noticed.
    EXPECT_TRUE(TextAt(fresh.screen(), 41, 21, Field(c.want, 8), Blue, LightGrey)) << c.name;
  }
}

// Alt+D looks in the log, not in the index, which is empty here. It lists the QSOs with the typed
// call on any band and in any mode, in log order, and passes over Q2XYZ. SSB appears as PH in the
// list.
TEST(CheckCall, ListsTheQsosWithTheTypedCall) {
  Harness h;
  h.Press(Key::AltH).Type("Q2ABC").Press(Key::AltD);
  RunOperating(h, [](RunState& st) {
    AddTestQso(st, "Q2ABC", 4, kCw, "1001", "001", "011");
    AddTestQso(st, "Q2XYZ", 4, kCw, "1002", "002", "012");
    AddTestQso(st, "Q2ABC", 2, kSsb, "1003", "003", "013");
  });
  const auto& s = h.screen();
  // The list shares its area with the help window opened at the start, so Alt+D has to close that
  // first.
  EXPECT_FALSE(h.station().operating.HelpShown);
  EXPECT_TRUE(TextAt(s, 68, 1, "Alt+H = Help"));
  EXPECT_TRUE(TextAt(s, 50, 3, "Mc  MD  UT   Sent     Rcvd", LightGrey, Blue));
  EXPECT_TRUE(TextAt(s, 50, 4, "14  CW 10:01 001      011     ", White, Blue));
  EXPECT_TRUE(TextAt(s, 50, 5, "3.5 PH 10:03 003      013     ", White, Blue));
  EXPECT_TRUE(BlankIn(s, 50, 6, 80, 11));
  EXPECT_TRUE(BlankIn(s, 60, 12, 80, 18));
}

// Twelve QSOs are more than the area holds. The times run from 10:01 to 10:12, and the last one
// must end up in row 10, with row 11 kept free below it.
TEST(CheckCall, ManyQsosScrollSoTheNewestStayVisible) {
  Harness h;
  h.Type("Q2ABC").Press(Key::AltD);
  RunOperating(h, [](RunState& st) {
    for (int i = 1; i <= 12; ++i) AddTestQso(st, "Q2ABC", 4, kCw, "10" + ZeroPad(i, 2));
  });
  EXPECT_TRUE(TextAt(h.screen(), 50, 10, "14  CW 10:12 "));
  EXPECT_TRUE(BlankIn(h.screen(), 50, 11, 80, 11));
}

// Without a QSO to list, not even the header is drawn.
TEST(CheckCall, NothingChangesWithoutAMatch) {
  Harness h;
  h.Type("Q2ABC").Press(Key::AltD);
  RunOperating(h, [](RunState& st) { AddTestQso(st, "Q2XYZ"); });
  EXPECT_TRUE(BlankIn(h.screen(), kPartialMatches.rect));
}

TEST(HelpWindow, OpensPagesAndCloses) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int want_page;
  };
  // HelpPage holds the number of lines skipped, not a page number: the four pages start at 0, 15,
  // 30 and 45. PgUp stops at 0 and PgDn at 45 instead of wrapping.
  const Case cases[] = {
      {"open", {Key::AltH}, 0},
      {"PgUp on page 1", {Key::AltH, Key::PgUp}, 0},
      {"page 2", {Key::AltH, Key::PgDn}, 15},
      {"page 4", {Key::AltH, Key::PgDn, Key::PgDn, Key::PgDn}, 45},
      {"PgDn on page 4", {Key::AltH, Key::PgDn, Key::PgDn, Key::PgDn, Key::PgDn}, 45},
      {"back to page 3", {Key::AltH, Key::PgDn, Key::PgDn, Key::PgDn, Key::PgUp}, 30},
  };
  for (const Case& c : cases) {
    Harness h;
    for (Key key : c.keys) h.Press(key);
    RunOperating(h);
    const auto& s = h.screen();
    EXPECT_EQ(h.station().operating.HelpPage, c.want_page) << c.name;
    // The codes 18 and 19 in hexadecimal are the up and down arrows of the PC character set.
    EXPECT_TRUE(TextAt(s, 61, 1, "PgUp \x18      PgDwn \x19", Yellow, Black)) << c.name;
    for (int row = 2; row <= 18; ++row)
      EXPECT_TRUE(TextAt(s, 60, row, Field(HelpLine(c.want_page + row - 1), 21), White, Blue))
          << c.name << " row " << row;
  }
}

TEST(HelpWindow, PagesShowTheKeyTable) {
  Harness h;
  h.Press(Key::AltH).Press(Key::PgDn).Press(Key::PgDn).Press(Key::PgDn);
  RunOperating(h);
  EXPECT_TRUE(TextAt(h.screen(), 60, 2, " F10   CQ AutoSender"));
  EXPECT_TRUE(TextAt(h.screen(), 60, 12, "  \\    Send \"?\"     "));
  EXPECT_TRUE(TextAt(h.screen(), 60, 18, "   QRA CW speed \x19\x18 "));
  // Lines are counted from 1. The window is 21 cells wide, and a limit of 20 keeps its last cell
  // blank.
  for (int n = 1; n <= kHelpLineCount; ++n) EXPECT_LE(std::string_view(HelpLine(n)).size(), 20u) << n;
  EXPECT_STREQ(HelpLine(1), "Alt+A  AUTO-CQ delay");
  EXPECT_STREQ(HelpLine(41), "Ctrl+Enter Logging");
}

// The window covers part of the partial matches, so closing it has to bring back the list for the
// Q2 still in the call field and return the rest of the area to blank cells in the main colours.
TEST(HelpWindow, CloseRestoresTheLookup) {
  Harness h;
  h.Type("Q2").Press(Key::AltH).Press(Key::AltH);
  RunOperating(h, [](RunState& st) { st.scoring.Index.Entries = {IndexEntry("Q2ABC")}; });
  const auto& s = h.screen();
  EXPECT_FALSE(h.station().operating.HelpShown);
  EXPECT_TRUE(TextAt(s, 68, 1, "Alt+H = Help", LightGrey, Black));
  EXPECT_TRUE(TextAt(s, 51, 2, "Q2ABC     ", LightGrey, Blue));
  EXPECT_TRUE(BlankIn(s, kHelpWindow.rect));
  EXPECT_TRUE(ColoursIn(s, 50, 2, 80, 18, LightGrey, Blue));
}

// Alt+T opens the message editor in CW, which takes over the help's area and closes it. In SSB the
// key has no effect on the window.
TEST(HelpWindow, MessageEditorKeyClosesItInCwOnly) {
  struct Case {
    int mode;
    bool still_open;
  };
  for (const Case& c : {Case{kCw, false}, Case{kSsb, true}}) {
    Harness h;
    h.Press(Key::AltH).Press(Key::AltT);
    RunOperating(h, [&](RunState& st) { st.settings.OperatingMode = c.mode; });
    EXPECT_EQ(h.station().operating.HelpShown, c.still_open) << c.mode;
    if (!c.still_open) {
      // The editor's title replaces the help's page hint.
      EXPECT_TRUE(TextAt(h.screen(), 51, 1, "PgUp \x18", Yellow, Black));
      // The help's hint began at column 61, inside this range, so any rest of it would show here.
      EXPECT_TRUE(BlankIn(h.screen(), 57, 1, 72, 1));
    }
  }
}

// Q2 matches Q2ABC, but with the window open the list is not drawn: the strip to its left stays
// blank and the first help line is not overwritten.
TEST(HelpWindow, NoPartialMatchesWhileOpen) {
  Harness h;
  h.Press(Key::AltH).Type("Q2");
  RunOperating(h, [](RunState& st) { st.scoring.Index.Entries = {IndexEntry("Q2ABC")}; });
  EXPECT_TRUE(BlankIn(h.screen(), kHelpLeftOfWindow.rect));
  EXPECT_TRUE(TextAt(h.screen(), 60, 2, HelpLine(1)));
}

}  // namespace
}  // namespace zvk::testing
