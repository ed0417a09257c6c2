// The log editor, Delete QSO and Undelete QSO on the operating screen: key
// scripts over a small log, then the log file, the memory, the score and
// the screen.
#include "zvklog/log/log_editor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "log_test_support.h"
#include "support/harness.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/scoring/scoring.h"

namespace zvk::testing {
namespace {

using namespace screen;

// The QSOs of a case's log, logged in this order at 12:00, 12:01, ...
struct Logged {
  const char* call;
  const char* received = "005";
  int band = 4;
  int mode = kCw;
};

// The operating screen over a log of these QSOs (each stored as the
// per-QSO cycle stores it, sent 001, 002, ...), then the steps.
OperatingRun Operate(Harness& h, const std::vector<Logged>& log, const Steps& steps,
                     const std::function<void(RunState&)>& more_setup = {}) {
  h.Play(steps);
  return RunOperating(h, [&](RunState& st) {
    SetUpStation(st);
    int n = 0;
    for (const Logged& q : log) {
      ++n;
      EnterQso(st, {q.call, ZeroPad(n, 3), q.received, q.band, q.mode, "12", ZeroPad(n - 1, 2)});
      StoreQso(st);
    }
    st.entry = EntryState{};
    st.logging.SerialCounter = n;
    st.settings.Band = 4;
    st.settings.OperatingMode = kCw;
    if (more_setup) more_setup(st);
  });
}

// Columns from to to (from 1) of a line.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
  return line.substr(from - 1, to - from + 1);
}

// Call, band and mode, received, points and multiplier of every QSO line:
// what the score of a line depends on.
std::vector<std::string> ScoredCalls(const Harness& h) {
  std::vector<std::string> calls;
  for (const auto& line : QsoLines(h.folder.ReadLines("Q1OWN.LOG")))
    calls.push_back(TrimBlanks(Columns(line, 57, 67)) + " " + Columns(line, 6, 13) + " " +
                    Columns(line, 74, 91));
  return calls;
}

TEST(LogEditor, TheCursorStartsInTheColumnOfTheActiveField) {
  struct Case {
    Steps typed;  // on the entry line before Up
    int screen_column;
  } cases[] = {
      {{"Q2"}, 3 + 19},                  // call field, position 3: column 19
      {{}, 3 + 17},                      // call field, position 1
      {{"Q2", Key::Tab}, 3 + 38},        // exchange field, position 1: column 38
      {{"Q2", Key::Tab, "12"}, 3 + 40},  // exchange field, position 3
  };
  for (const auto& c : cases) {
    Harness h;
    Steps steps = c.typed;
    steps.push_back(Key::Up);
    OperatingRun run = Operate(h, {{"Q2ABC"}, {"Q3DEF"}}, steps);
    ASSERT_TRUE(run.result.script_exhausted);
    const auto& s = h.screen();
    EXPECT_EQ(s.CursorColumn(), c.screen_column);
    EXPECT_EQ(s.CursorRow(), 20);  // the newest QSO
    EXPECT_TRUE(TextAt(s, 4, 20, "14  CW 12:01    Q3DEF       002      005     ", Black, LightGrey));
    EXPECT_TRUE(TextAt(s, 4, 19, "14  CW 12:00    Q2ABC", Black, LightGrey));
    EXPECT_TRUE(ColoursIn(s, 3, 14, 3, 20, Black, LightGrey));  // the strip left of the list
  }
}

TEST(LogEditor, MovingInTheList) {
  // Three QSOs on rows 18 to 20; five on rows 16 to 20; twenty fill the list.
  struct Case {
    int qsos;
    Steps keys;  // after Up opened the editor
    int row;     // the cursor's screen row afterwards; 0: the editor was left
    const char* call_on_row;
  } cases[] = {
      {3, {}, 20, "Q2A03"},
      {3, {Key::Up, Key::Up}, 18, "Q2A01"},
      {3, {Key::Up, Key::Up, Key::Up}, 18, "Q2A01"},  // Up on the oldest does nothing
      {3, {Key::PgUp}, 18, "Q2A01"},                    // to the oldest, no scrolling
      {3, {Key::Down}, 0, nullptr},                      // Down on the newest leaves
      {3, {Key::Up, Key::Down, Key::Down}, 0, nullptr},
      {5, {Key::CtrlHome}, 20, "Q2A05"},                 // fewer than 6 QSOs: no jump
      {5, {Key::PgUp}, 16, "Q2A01"},
      {20, {Key::CtrlHome}, 14, "Q2A01"},
      {20, {Key::PgUp}, 20, "Q2A14"},
      {20, {Key::PgUp, Key::PgUp, Key::PgUp}, 14, "Q2A01"},
      {20, {Key::CtrlHome, Key::PgDn}, 14, "Q2A07"},
      {20, {Key::CtrlHome, Key::PgDn, Key::PgDn, Key::PgDn}, 20, "Q2A20"},
      {20, {Key::CtrlHome, Key::CtrlEnd}, 20, "Q2A20"},
      {20, {Key::CtrlHome, Key::Up}, 14, "Q2A01"},
      {20, {Key::CtrlHome, Key::Down, Key::Down}, 16, "Q2A03"},
      {20, {Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up}, 14, "Q2A13"},  // scrolls
      {20, {Key::CtrlHome, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
            Key::Down}, 20, "Q2A08"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.qsos) + " QSOs, row " + std::to_string(c.row));
    Harness h;
    std::vector<std::string> calls;
    std::vector<Logged> log;
    for (int i = 1; i <= c.qsos; ++i) calls.push_back("Q2A" + ZeroPad(i, 2));
    for (const auto& call : calls) log.push_back({call.c_str()});
    Steps steps{Key::Up};
    steps.insert(steps.end(), c.keys.begin(), c.keys.end());
    OperatingRun run = Operate(h, log, steps);
    ASSERT_TRUE(run.result.script_exhausted);
    const auto& s = h.screen();
    if (c.row == 0) {
      // Back on the entry line; the list in its own colours again.
      EXPECT_EQ(s.CursorRow(), 21);
      EXPECT_TRUE(ColoursIn(s, 4, 14, 58, 20, LightGrey, Blue));
      continue;
    }
    EXPECT_EQ(s.CursorRow(), c.row);
    EXPECT_TRUE(TextAt(s, 20, c.row, c.call_on_row)) << Dump(s);
  }
}

TEST(LogEditor, ABandTypedOverMovesTheQsoAndItsDupe) {
  Harness h;
  // Q2ABC on 14 MHz, then again on 21 MHz; typing "21" over the first QSO's
  // band makes the second one its dupe.
  Operate(h, {{"Q2ABC"}, {"Q2ABC", "006", 5}}, {Key::Up, Key::Up, Key::Home, "21", Key::Enter});
  EXPECT_EQ(ScoredCalls(h), (std::vector<std::string>{"Q2ABC 21000 CW 005        2      ",
                                                       "Q2ABC 21000 CW 006        -      "}));
  const RunState& st = h.station();
  EXPECT_EQ(st.scoring.Counters.At(4, kCwQsos), 0);
  EXPECT_EQ(st.scoring.Counters.At(5, kCwQsos), 2);
  EXPECT_EQ(st.scoring.Counters.At(5, kPoints), 2);
  EXPECT_EQ(st.log.Record(1), "2003-04-2621 CW1200Q2ABC      001     005      2    ");
  EXPECT_EQ(Columns(QsoLines(h.folder.ReadLines("Q1OWN.BAK"))[0], 6, 10), "14000");
}

// Space from column 1 to the hour (2, 3, 5, 6, 8), then the digits.
Steps AtHour(const char* digits) {
  return {Key::Space, Key::Space, Key::Space, Key::Space, Key::Space, digits};
}

// From column 1 to the given column of the call or after (Space to column
// 17, then Right), then the keys.
Steps FromColumn(std::size_t column, const Steps& keys) {
  Steps steps(9, Key::Space);  // to the call, column 17
  steps.insert(steps.end(), column - 17, Key::Right);
  steps.insert(steps.end(), keys.begin(), keys.end());
  return steps;
}

// The key as often as given, then the steps after.
Steps Repeated(Key key, int times, const Steps& after = {}) {
  Steps steps(static_cast<std::size_t>(times), key);
  steps.insert(steps.end(), after.begin(), after.end());
  return steps;
}

// From column 1 to the sent exchange (column 29), then Del as often as given.
Steps DeletedFromSent(int dels) { return FromColumn(29, Repeated(Key::Del, dels)); }

// Edits of the newest QSO (Q3DEF, sent 002, received 005 at 12:01 on
// 14 MHz CW), the editor left with Enter: what the log then holds, and the
// refusal said on the status line with the "?" alert. A refused band, hour,
// minute or emptied sent keeps that field; an edit that would move a field
// into another keeps the whole QSO.
TEST(LogEditor, ChangesThatAreRefusedKeepTheOldValueAndSayWhy) {
  struct Case {
    Steps keys;  // at the start of the line of the newest QSO
    const char* band_mode_time;  // columns 6 to 29 of its line
    const char* said;            // on the status line; none: no refusal, no alert
    const char* call_sent_received = "Q3DEF       002      005     ";  // columns 57-81
  } cases[] = {
      {{"15"}, "14000 CW 2003-04-26 1201", "Band 15 refused"},  // no such band
      {{"2", "1"}, "21000 CW 2003-04-26 1201", nullptr},
      {{"7"}, " 7000 CW 2003-04-26 1201", nullptr},             // "7" blanks the rest of the band
      {{"7", "4"}, "14000 CW 2003-04-26 1201", "Band 74 refused"},
      {{".", "5"}, "14000 CW 2003-04-26 1201", "Band 54 refused"},  // "." not in column 1: "54"
      {{"3", ".", "5"}, " 3500 CW 2003-04-26 1201", nullptr},
      {{Key::Right, Key::Right, Key::Right, "PH"}, "14000 PH 2003-04-26 1201", nullptr},
      {{Key::Right, Key::Right, Key::Right, "S"}, "14000 PH 2003-04-26 1201", nullptr},  // "SW" is SSB
      {AtHour("25"), "14000 CW 2003-04-26 1201", "Hour 25 refused"},
      {AtHour("2359"), "14000 CW 2003-04-26 2359", nullptr},
      {AtHour("0061"), "14000 CW 2003-04-26 0001", "Minute 61 refused"},
      // The sent exchange emptied keeps its own; the received one stays where it is.
      {DeletedFromSent(3), "14000 CW 2003-04-26 1201", "Empty sent refused"},
      {DeletedFromSent(12), "14000 CW 2003-04-26 1201", "Empty sent refused",
       "Q3DEF       002      000     "},
      // Fields emptied and typed anew are the same fields.
      {FromColumn(29, {Key::Del, Key::Del, Key::Del, "010"}), "14000 CW 2003-04-26 1201", nullptr,
       "Q3DEF       010      005     "},
      {FromColumn(17, Repeated(Key::Del, 5, {"Q4XYZ"})), "14000 CW 2003-04-26 1201", nullptr,
       "Q4XYZ       002      005     "},
      {{Key::End, Key::Backspace, Key::Backspace, Key::Backspace}, "14000 CW 2003-04-26 1201", nullptr,
       "Q3DEF       002      000     "},
      // A blank typed into the call, the sent or the received exchange.
      {FromColumn(18, {Key::Space}), "14000 CW 2003-04-26 1201", "Blank in a field"},
      {FromColumn(30, {Key::Space}), "14000 CW 2003-04-26 1201", "Blank in a field"},
      {FromColumn(39, {Key::Space}), "14000 CW 2003-04-26 1201", "Blank in a field"},
      // A letter after the call's blanks, where no field is.
      {FromColumn(24, {"X"}), "14000 CW 2003-04-26 1201", "Text between fields"},
      // The blanks between call and sent deleted.
      {FromColumn(22, Repeated(Key::Del, 7)), "14000 CW 2003-04-26 1201", "Fields run together"},
      // Typed into the call until the received exchange is pushed off the line.
      {FromColumn(17, {"ABCDEFGHIJK"}), "14000 CW 2003-04-26 1201",
       "Line too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.band_mode_time) + " " + (c.said ? c.said : "-") + " " +
                 c.call_sent_received);
    Harness h;
    Steps steps{Key::Up, Key::Home};
    steps.insert(steps.end(), c.keys.begin(), c.keys.end());
    steps.push_back(Key::Enter);
    Operate(h, {{"Q2ABC"}, {"Q3DEF"}}, steps);
    const auto lines = QsoLines(h.folder.ReadLines("Q1OWN.LOG"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Columns(lines[1], 6, 29), c.band_mode_time);
    EXPECT_EQ(Columns(lines[1], 57, 67) + " " + Columns(lines[1], 48, 55) + " " +
                  Columns(lines[1], 74, 81),
              c.call_sent_received);
    bool alert = false;
    for (const auto& event : h.fake.speaker.events) alert |= event.hertz == 540;  // the "?" alert
    EXPECT_EQ(alert, c.said != nullptr);
    const auto& s = h.screen();
    if (c.said) {
      EXPECT_TRUE(TextAt(s, 60, 21, Field(std::string(" ") + c.said, 20), Yellow, Red)) << Dump(s);
    } else {
      EXPECT_TRUE(BlankIn(s, 60, 21, 80, 21)) << Dump(s);
    }
  }
}

// The refusal stays until the operator's next key, which gives the status
// line back as it was: the half-baud label where it is on.
TEST(LogEditor, TheRefusalIsSaidUntilTheNextKey) {
  for (bool half_baud : {false, true}) {
    SCOPED_TRACE(half_baud);
    Harness h;
    OperatingRun run = Operate(h, {{"Q2ABC"}}, {Key::Up, Key::Home, "15", Key::Enter, "Q"},
                               [&](RunState& st) { st.keyer.HalfBaudFlag = half_baud; });
    ASSERT_TRUE(run.result.script_exhausted);
    const auto& s = h.screen();
    EXPECT_TRUE(ColoursIn(s, 60, 21, 60, 21, LightCyan, Black)) << Dump(s);
    EXPECT_TRUE(TextAt(s, 60, 21, half_baud ? " Truck sending" : std::string(21, ' '))) << Dump(s);
    EXPECT_TRUE(TextAt(s, 20, 21, "Q")) << Dump(s);
  }
}

TEST(LogEditor, AReceivedSerialChangedToAMemberNumberScoresAsAMember) {
  Harness h;
  // End goes behind the received exchange; three Backspaces take "005".
  Operate(h, {{"Q2ABC"}},
          {Key::Up, Key::End, Key::Backspace, Key::Backspace, Key::Backspace, "ZVK12", Key::Enter});
  EXPECT_EQ(ScoredCalls(h), (std::vector<std::string>{"Q2ABC 14000 CW ZVK-12    10   12 "}));
  // The record keeps the exchange as typed; the log has its member form.
  EXPECT_EQ(h.station().log.Record(1), "2003-04-2614 CW1200Q2ABC      001     ZVK12   10 12 ");
  EXPECT_TRUE(TextAt(h.screen(), 4, 20, "14  CW 12:00    Q2ABC       001      ZVK12     10  12 "));
}

TEST(LogEditor, DeletingAQso) {
  struct Case {
    const char* name;
    Steps keys;  // after Up opened the editor on the newest QSO
    std::vector<std::string> left;
    const char* next_sent;
  } cases[] = {
      {"newest", {Key::CtrlY, Key::Enter},
       {"Q2AAA 14000 CW ZVK-12    10   12 ", "Q2BBB 14000 CW ZVK-12    10      "}, "003"},
      {"by Alt+Y", {Key::AltY, Key::Esc},
       {"Q2AAA 14000 CW ZVK-12    10   12 ", "Q2BBB 14000 CW ZVK-12    10      "}, "003"},
      // the first of two QSOs with member 12 on 14 MHz CW: the multiplier moves on
      {"first", {Key::Up, Key::Up, Key::CtrlY, Key::Enter},
       {"Q2BBB 14000 CW ZVK-12    10   12 ", "Q3CCC 14000 CW 005        2      "}, "004"},
      // a call emptied by Backspace and Del deletes it too; the list keeps its place
      {"emptied", {Key::Up, Key::Up, Key::Del, Key::Del, Key::Del, Key::Del, Key::Del, Key::Down,
                   Key::Esc},
       {"Q2BBB 14000 CW ZVK-12    10   12 ", "Q3CCC 14000 CW 005        2      "}, "004"},
      {"and moved up", {Key::Up, Key::CtrlY, Key::Up, Key::Esc},
       {"Q2AAA 14000 CW ZVK-12    10   12 ", "Q3CCC 14000 CW 005        2      "}, "004"},
      {"marked, then moved up", {Key::CtrlY, Key::Up, Key::Esc},
       {"Q2AAA 14000 CW ZVK-12    10   12 ", "Q2BBB 14000 CW ZVK-12    10      "}, "003"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Steps steps{Key::Up};
    steps.insert(steps.end(), c.keys.begin(), c.keys.end());
    Operate(h, {{"Q2AAA", "ZVK12"}, {"Q2BBB", "ZVK-12"}, {"Q3CCC"}}, steps);
    EXPECT_EQ(ScoredCalls(h), c.left);
    EXPECT_EQ(h.station().log.Count(), 2u);
    EXPECT_EQ(h.station().settings.SentNumber, c.next_sent);
    EXPECT_TRUE(TextAt(h.screen(), 4, 18, std::string(55, ' ')));  // two QSOs on the bottom rows
    EXPECT_EQ(h.station().scoring.Counters.At(kTotalRow, kMults), 1);
  }
}

TEST(LogEditor, TheCursorStaysOnTheRecordItWasGoingToAfterADeletion) {
  struct Case {
    Steps keys;
    const char* call_on_cursor_row;
  } cases[] = {
      {{Key::Up, Key::CtrlY, Key::Up}, "Q2A18"},
      {{Key::Up, Key::CtrlY, Key::Down}, "Q2A20"},
      {{Key::Up, Key::CtrlY, Key::CtrlHome}, "Q2A01"},
      {{Key::Up, Key::CtrlY, Key::PgUp}, "Q2A13"},
      {{Key::CtrlHome, Key::CtrlY, Key::Down}, "Q2A02"},
      {{Key::CtrlHome, Key::CtrlY, Key::CtrlEnd}, "Q2A20"},
      {{Key::CtrlY, Key::Up}, "Q2A19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call_on_cursor_row);
    Harness h;
    std::vector<std::string> calls;
    std::vector<Logged> log;
    for (int i = 1; i <= 20; ++i) calls.push_back("Q2A" + ZeroPad(i, 2));
    for (const auto& call : calls) log.push_back({call.c_str()});
    Steps steps{Key::Up};
    steps.insert(steps.end(), c.keys.begin(), c.keys.end());
    OperatingRun run = Operate(h, log, steps);
    ASSERT_TRUE(run.result.script_exhausted);
    EXPECT_EQ(h.station().log.Count(), 19u);
    const auto& s = h.screen();
    EXPECT_TRUE(TextAt(s, 20, s.CursorRow(), c.call_on_cursor_row)) << Dump(s);
  }
}

TEST(LogEditor, LeavingWithoutAChangeLeavesTheFileAlone) {
  const Steps cases[] = {
      {Key::Up, Key::Enter},
      {Key::Up, Key::Up, Key::Down, Key::PgUp, Key::Esc},
      {Key::Up, Key::Home, "14", Key::Enter},  // the same band typed over
      {Key::Up, Key::AltE},
  };
  for (const auto& steps : cases) {
    Harness h;
    struct stat before {};
    Operate(h, {{"Q2ABC"}, {"Q3DEF"}}, steps, [&](RunState& st) {
      ::stat(StationFile(st, ".LOG").c_str(), &before);
    });
    const std::string bytes_before = h.folder.Read("Q1OWN.LOG");
    struct stat after {};
    ASSERT_EQ(::stat((h.folder / "Q1OWN.LOG").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_FALSE(h.folder.Exists("Q1OWN.BAK"));
    EXPECT_EQ(QsoLines(h.folder.ReadLines("Q1OWN.LOG")).size(), 2u);
  }
}

TEST(LogEditor, AHalfTypedQsoSurvivesAnEditOfAnotherQso) {
  Harness h;
  OperatingRun run = Operate(h, {{"Q2ABC"}, {"Q3DEF"}},
                             {"Q4GH", Key::Tab, "01", Key::AltE, Key::Up, Key::Home, "21",
                              Key::Enter, "7", Key::CtrlEnter});
  ASSERT_TRUE(run.result.script_exhausted);
  EXPECT_EQ(ScoredCalls(h), (std::vector<std::string>{"Q2ABC 21000 CW 005        2      ",
                                                       "Q3DEF 14000 CW 005        2      ",
                                                       "Q4GH 14000 CW 017        2      "}));
}

TEST(DeleteAndUndelete, GiveTheSameLogWithTheRestoredQsoLast) {
  struct Case {
    const char* name;
    Steps keys;
    std::vector<std::string> calls;
    const char* next_sent;
  } cases[] = {
      {"Alt+Y", {Key::AltY}, {"Q2AAA", "Q2BBB"}, "003"},
      {"Ctrl+Y", {Key::CtrlY}, {"Q2AAA", "Q2BBB"}, "003"},
      {"Alt+Y, Alt+U", {Key::AltY, Key::AltU}, {"Q2AAA", "Q2BBB", "Q3CCC"}, "004"},
      {"Ctrl+Y, Ctrl+U", {Key::CtrlY, Key::CtrlU}, {"Q2AAA", "Q2BBB", "Q3CCC"}, "004"},
      {"a QSO between", {Key::AltY, "Q4DDD", Key::Tab, "009", Key::CtrlEnter, Key::AltU},
       {"Q2AAA", "Q2BBB", "Q4DDD", "Q3CCC"}, "005"},
      {"Undelete twice", {Key::AltY, Key::AltU, Key::AltU}, {"Q2AAA", "Q2BBB", "Q3CCC"}, "004"},
      {"Undelete alone", {Key::AltU}, {"Q2AAA", "Q2BBB", "Q3CCC"}, "004"},
      {"all deleted", {Key::AltY, Key::AltY, Key::AltY, Key::AltY}, {}, "001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Operate(h, {{"Q2AAA"}, {"Q2BBB"}, {"Q3CCC"}}, c.keys);
    std::vector<std::string> calls;
    for (const auto& line : QsoLines(h.folder.ReadLines("Q1OWN.LOG")))
      calls.push_back(TrimBlanks(Columns(line, 57, 67)));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(h.station().log.Count(), c.calls.size());
    EXPECT_EQ(h.station().settings.SentNumber, c.next_sent);
    for (std::size_t n = 1; n <= h.station().log.Count(); ++n)
      EXPECT_EQ(h.station().log.Record(n).size(), kRecordLength);
  }
}

TEST(DeleteAndUndelete, RestoredQsoIsScoredAgain) {
  Harness h;
  // The member QSO goes, a second one with its number takes the multiplier,
  // and the restored one comes back after it without one.
  Operate(h, {{"Q2AAA"}, {"Q2BBB", "ZVK12"}},
          {Key::AltY, "Q3CCC", Key::Tab, "ZVK12", Key::CtrlEnter, Key::AltU});
  EXPECT_EQ(ScoredCalls(h), (std::vector<std::string>{"Q2AAA 14000 CW 005        2      ",
                                                       "Q3CCC 14000 CW ZVK-12    10   12 ",
                                                       "Q2BBB 14000 CW ZVK-12    10      "}));
  EXPECT_EQ(h.station().logging.LastLoggedCall, "Q2BBB      ");
  EXPECT_TRUE(TextAt(h.screen(), 4, 20, "14  CW 12:01    Q2BBB       002      ZVK-12    10     "));
}

TEST(DeleteAndUndelete, AnEmptiedLogKeepsTheLastQsoValues) {
  Harness h;
  OperatingRun run = Operate(h, {{"Q2AAA"}}, {Key::AltY, Key::AltY}, [](RunState& st) {
    st.logging.LastLoggedCall = "Q2AAA";
    st.logging.LastLoggedSent = "001     ";
  });
  ASSERT_TRUE(run.result.script_exhausted);
  const RunState& st = h.station();
  EXPECT_EQ(st.log.Count(), 0u);
  EXPECT_TRUE(QsoLines(h.folder.ReadLines("Q1OWN.LOG")).empty());
  EXPECT_EQ(st.logging.LastLoggedCall, "Q2AAA");
  EXPECT_EQ(st.logging.LastLoggedSent, "001     ");
}

TEST(LogCommands, AreRefusedWhileTheFileHoldsMoreQsosThanMemory) {
  const Steps cases[] = {{Key::AltE, Key::Home, "21", Key::Enter}, {Key::AltY}, {Key::CtrlY},
                         {Key::AltY, Key::AltU}};
  for (const auto& steps : cases) {
    Harness h;
    // Memory full at two: the third QSO is in the file only.
    OperatingRun run = Operate(h, {{"Q2AAA"}, {"Q2BBB"}, {"Q3CCC"}}, steps, [](RunState& st) {
      st.log.Qsos.pop_back();
      st.log.QsosNotHeld = 1;
      st.startup.QsoCapacity = 2;
    });
    ASSERT_TRUE(run.result.script_exhausted);
    std::vector<std::string> calls;
    for (const auto& line : QsoLines(h.folder.ReadLines("Q1OWN.LOG")))
      calls.push_back(TrimBlanks(Columns(line, 57, 67)));
    EXPECT_EQ(calls, (std::vector<std::string>{"Q2AAA", "Q2BBB", "Q3CCC"}));
    EXPECT_FALSE(h.folder.Exists("Q1OWN.BAK"));
    EXPECT_TRUE(TextAt(h.screen(), 60, 21, " Log too long for", Yellow, Red));
    EXPECT_EQ(h.station().settings.SentNumber, "004");
  }
}

}  // namespace
}  // namespace zvk::testing
