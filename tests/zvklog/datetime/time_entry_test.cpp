// The WRITELOG date and time entries: the keys of each part, the hour that
// moves on by itself when the minutes go backwards, and the date entry a new
// day opens.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/datetime/time_entry.h"
#include "support/operating_start.h"
#include "zvklog/entry/help_window.h"
#include "zvklog/model/operating_state.h"

namespace zvk::testing {
namespace {

using namespace screen;

// Counts the recorded speaker events of exactly this pitch. The tests below use it to tell the 540
// Hz alert of an hour that moved on from the 770 Hz beep of a refused key.
int TonesAt(const Harness& h, int hertz) {
  const auto& events = h.fake.speaker.events;
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.hertz == hertz; }));
}

// The operating screen of a WRITELOG station whose last QSO was at the given time.
void WriteLogStation(RunState& st, const char* last_hour, const char* last_minute) {
  // The mode is set through the callback given to StartOperating, while the last QSO's time is
  // written after the start has returned, so the entry that follows compares against exactly these
  // two values.
  StartOperating(st, [](RunState& s) { s.settings.Mode = LoggingMode::WriteLog; });
  st.datetime.LastQsoHour = last_hour;
  st.datetime.LastQsoMinute = last_minute;
}

// Each case runs one complete time entry in a harness of its own. The keys must end the entry by
// themselves, either with the second minute digit or with Enter, Tab or Right. Where the new hour
// is below the last one, the date entry opens too and needs its own Enter.
TEST(TimeEntry, KeysGiveTheTimeOfTheQso) {
  struct Case {
    const char* name;
    const char* last_hour;
    const char* last_minute;
    std::vector<Key> keys;
    const char* hour;
    const char* minute;
    bool query_alert;       // the hour moved on by itself
    const char* date = "2003-04-26";
    const char* minute_before = "";  // typed in an earlier entry of the same QSO
  };
  const Key Bs = Key::Backspace, Tab = Key::Tab;
  // Two traces: after 14:55 the minute 02 is below 55, so the hour becomes 15 and the alert
  // sounds. After 23:59 the minute 01 gives hour 00, the date entry opens with its cursor on the
  // day, 2 and 7 turn 26 into 27, and Enter closes it. A visit to the hour part switches the
  // automatic step off, so 14:55 followed by Left, Tab and 02 stays at 14:02 without an alert.
  const Case cases[] = {
      {"minutes only", "14", "20", {Key::Char('3'), Key::Char('5')}, "14", "35", false},
      {"minutes going backwards move the hour on", "14", "55", {Key::Char('0'), Key::Char('2')},
       "15", "02", true},
      {"not after a visit to the hour part", "14", "55",
       {Key::Left, Tab, Key::Char('0'), Key::Char('2')}, "14", "02", false},
      {"the hour after 23 is 00, a new day", "23", "59",
       {Key::Char('0'), Key::Char('1'), Key::Char('2'), Key::Char('7'), Key::Enter}, "00", "01",
       true, "2003-04-27"},
      {"Enter on an empty minute takes the last one", "14", "55", {Key::Enter}, "14", "55", false},
      {"one digit and Tab", "14", "00", {Key::Char('5'), Tab}, "14", "05", false},
      {"Right after the text ends the minute", "14", "00", {Key::Char('5'), Key::Right}, "14", "05",
       false},
      {"6 to 9 cannot begin a minute", "14", "00",
       {Key::Char('6'), Key::Char('9'), Key::Char('3'), Key::Char('0')}, "14", "30", false},
      {"Esc empties the minute", "14", "00",
       {Key::Char('4'), Key::Esc, Key::Char('1'), Key::Char('2')}, "14", "12", false},
      {"Backspace deletes, and at column 1 goes to the hour", "14", "00",
       {Key::Char('4'), Bs, Bs, Bs, Key::Char('5'), Key::Char('0'), Key::Char('9')},
       "15", "09", false},
      {"3 cannot begin an hour, 24 is refused at its 4", "14", "00",
       {Key::Left, Key::Esc, Key::Char('3'), Key::Char('2'), Key::Char('4'), Key::Char('3'),
        Key::Char('1'), Key::Char('0')},
       "23", "10", false},
      {"4 to 9 complete an hour after 0 or 1", "08", "00",
       {Key::Left, Key::Esc, Key::Char('0'), Key::Char('9'), Key::Char('4'), Key::Char('5')}, "09",
       "45", false, "2003-04-26"},
      {"a one-digit hour gets its leading zero", "01", "00",
       {Key::Left, Key::Esc, Key::Char('2'), Tab, Key::Char('1'), Key::Char('1')}, "02", "11", false},
      {"an emptied hour left by Right becomes 00", "14", "00",
       {Key::Left, Key::Esc, Key::Right, Key::Char('3'), Key::Char('0'), Key::Enter}, "00", "30",
       false},
      {"no digit joins a 3 left alone in the hour", "23", "00",
       {Key::Left, Key::Left, Key::Left, Key::Del, Key::Right, Key::Char('1'), Key::Char('0'), Tab,
        Key::Char('1'), Key::Char('5'), Key::Enter},
       "03", "15", false},
      {"nor a 9 left alone in the minute", "14", "00",
       {Key::Left, Key::Left, Key::Del, Key::Right, Key::Char('0'), Key::Enter}, "14", "09", false,
       "2003-04-26", "59"},
      {"a last time that is none starts at 00:00", "7:", "9", {Key::Enter}, "00", "00", false},
      {"Tab on an empty hour stays in the hour", "14", "00",
       {Key::Left, Key::Esc, Tab, Key::Char('1'), Key::Char('6'), Key::Char('2'), Key::Char('0')},
       "16", "20", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    for (Key key : c.keys) h.Press(key);
    auto result = h.Run([&](RunState& st) {
      WriteLogStation(st, c.last_hour, c.last_minute);
      // Has to be in place before EnterQsoTime, which takes up a minute left from an earlier
      // entry. With "59", two Lefts and Del leave a lone 9; the 0 is then refused and Enter pads
      // the minute to 09.
      st.datetime.QsoMinute = c.minute_before;
      EnterQsoTime(st);
    });
    // The two checks together pin down where the entry ends: it returned without asking for a key
    // beyond the script, and it left no scripted key unread.
    EXPECT_FALSE(result.script_exhausted) << Dump(h.screen());
    EXPECT_TRUE(h.fake.keyboard.Exhausted()) << "every key was taken";
    const DateTimeState& dt = h.station().datetime;
    EXPECT_EQ(dt.QsoHour, c.hour);
    EXPECT_EQ(dt.QsoMinute, c.minute);
    // Only the presence of the alert matters here, not how many tones it is made of.
    EXPECT_EQ(TonesAt(h, 540) > 0, c.query_alert);
    EXPECT_EQ(dt.ContestDate, c.date);
    EXPECT_TRUE(TextAt(h.screen(), 11, 21, std::string(c.hour) + ":" + c.minute, Blue, LightGrey));
  }
}

// Characters that no time holds beep; the others below ":" are ignored.
TEST(TimeEntry, LettersBeepAndChangeNothing) {
  // The closing "12" is a valid minute, which ends the entry and shows that the refused characters
  // left nothing behind in the field.
  Harness h;
  h.Type("Q/A").Type("12");
  h.Run([](RunState& st) {
    WriteLogStation(st, "14", "00");
    EnterQsoTime(st);
  });
  EXPECT_EQ(h.station().datetime.QsoMinute, "12");
  // Three characters give two beeps: Q and A are letters, while the slash has a code below ":" and
  // is passed over in silence.
  EXPECT_EQ(TonesAt(h, 770), 2);
}

// Band and mode keys end the entry early with the minute as typed so far and
// restart the QSO; the help window pages by 17 lines.
TEST(TimeEntry, OperatingKeysWorkDuringTheEntry) {
  // One digit is typed before Alt+B, so the entry is interrupted with the minute half done.
  Harness h;
  h.Type("4").Press(Key::AltB);
  h.Run([](RunState& st) {
    WriteLogStation(st, "14", "00");
    EnterQsoTime(st);
  });
  EXPECT_EQ(h.station().operating.EndCode, kQsoRestart);
  EXPECT_EQ(h.station().settings.Band, 5);
  // The single digit is kept as it is, without the leading zero that Tab would add. A later entry
  // for the same QSO can thus go on from it: 4 followed by 2 would make 42.
  EXPECT_EQ(h.station().datetime.QsoMinute, "4");

  struct Paging {
    std::vector<Key> keys;
    int page;
  };
  // HelpPage is the number of lines skipped, not a page number. It moves in steps of 17 and stops
  // at both ends: a third PgDn stays at 34, and a second PgUp stays at 0.
  const Paging pagings[] = {
      {{Key::PgDn}, 17},
      {{Key::PgDn, Key::PgDn, Key::PgDn}, 34},
      {{Key::PgDn, Key::PgDn, Key::PgUp}, 17},
      {{Key::PgDn, Key::PgUp, Key::PgUp}, 0},
  };
  for (const Paging& p : pagings) {
    Harness paged;
    paged.Press(Key::AltH);
    for (Key key : p.keys) paged.Press(key);
    auto result = paged.Run([](RunState& st) {
      WriteLogStation(st, "14", "00");
      EnterQsoTime(st);
    });
    // Paging does not finish the time entry, which is still waiting for a key when the script runs
    // out.
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_TRUE(paged.station().operating.HelpShown);
    EXPECT_EQ(paged.station().operating.HelpPage, p.page);
    EXPECT_TRUE(TextAt(paged.screen(), 60, 2, HelpLine(p.page + 1)));
  }
}

// The date starts at column 68, behind the eight characters of "  Date: ". The year takes columns
// 68 to 71, the month 73 and 74, the day 76 and 77, with hyphens at 72 and 75. The entry opens at
// column 76, on the day.
TEST(DateEntry, DigitsOvertypeTheDateAndTheHyphensAreSkipped) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* date;
    int cursor_column;  // when the script runs out
  };
  // Trace of the third case: two Lefts go from 76 over the hyphen to 74 and then 73. The digits 0
  // and 5 set the month and carry the cursor to 76. Three Backspaces, which move without deleting,
  // reach 74, 73 and 71, where 9 makes the year 2009 and the cursor skips to 73.
  const Case cases[] = {
      {"the day, cursor after the date", {Key::Char('2'), Key::Char('7')}, "2003-04-27", 78},
      {"Home, then the whole date", {Key::Home, Key::Char('2'), Key::Char('0'), Key::Char('0'),
                                     Key::Char('4'), Key::Char('1'), Key::Char('2'), Key::Char('3'),
                                     Key::Char('1')},
       "2004-12-31", 78},
      {"Left and Backspace skip the hyphens", {Key::Left, Key::Left, Key::Char('0'), Key::Char('5'),
                                               Key::Backspace, Key::Backspace, Key::Backspace,
                                               Key::Char('9')},
       "2009-05-26", 73},
      {"End and Right stop at the last digit", {Key::End, Key::Right, Key::Char('8')}, "2003-04-28",
       78},
      {"letters and Del change nothing", {Key::Char('A'), Key::Del, Key::Char('x')}, "2003-04-26", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    for (Key key : c.keys) h.Press(key);
    auto result = h.Run([](RunState& st) {
      WriteLogStation(st, "14", "00");
      EnterDate(st);
    });
    // Unlike the second minute digit, the last digit of the date does not end the entry. The
    // cursor rests at column 78 until an end key comes.
    EXPECT_TRUE(result.script_exhausted);
    EXPECT_EQ(h.station().datetime.ContestDate, c.date);
    EXPECT_TRUE(TextAt(h.screen(), 60, 21, std::string("  Date: ") + c.date, White, Red));
    EXPECT_TRUE(TextAt(h.screen(), 68, 22, "year-mm-dd", White, Black));
    EXPECT_EQ(h.screen().CursorColumn(), c.cursor_column);
    EXPECT_EQ(h.screen().CursorRow(), 21);
  }
}

// Each end key follows a 1 typed over the first digit of the day, which turns 26 into 16. The
// typed digit is kept with all five keys, so Esc does not bring the old date back.
TEST(DateEntry, EndKeysClearTheStatusArea) {
  for (Key end : {Key::Enter, Key::Esc, Key::CtrlD, Key::AltQ, Key::AltX}) {
    Harness h;
    h.Press(Key::Char('1')).Press(end);
    auto result = h.Run([](RunState& st) {
      WriteLogStation(st, "14", "00");
      EnterDate(st);
    });
    EXPECT_FALSE(result.ended) << "Alt+X ends only the entry";
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().datetime.ContestDate, "2003-04-16");
    // The two rows cover both the date line and the year-mm-dd hint below it.
    EXPECT_TRUE(BlankIn(h.screen(), 60, 21, 80, 22));
    EXPECT_TRUE(ColoursIn(h.screen(), 60, 21, 80, 22, Blue, Black));
  }
}

}  // namespace
}  // namespace zvk::testing
