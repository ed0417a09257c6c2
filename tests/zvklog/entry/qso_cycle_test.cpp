/*
 * Checks how a QSO cycle ends and what it hands to the next one. RunOperating calls RunQsoCycle
 * again and again and notes the end code of each finished cycle; the one still waiting when the
 * script runs out adds no code, so an empty list means that the first QSO is still open. Logging
 * and clearing start the next QSO with empty fields, while a change of band or mode restarts the
 * cycle and keeps the typed call. The last test presses thousands of random keys and checks that
 * fields, cursor and screen still agree.
 */
#include "zvklog/entry/qso_cycle.h"

#include <random>

#include <gtest/gtest.h>

#include "support/scripted_random.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk::testing {
namespace {

using namespace screen;
using namespace operating_layout;

// Call and exchange are both filled, so each of the keys completes the QSO. The call is typed in
// small letters and logged in capitals, and the counter set to 6 makes the sent number 007.
TEST(QsoCycle, LoggingKeysEndTheQsoWithCodeThree) {
  struct Case {
    const char* name;
    Key logging_key;
  };
  // Ctrl+J arrives as the same code 10 as Ctrl+Enter.
  const Case cases[] = {{"Ctrl+Enter", Key::CtrlEnter}, {"Ctrl+J", Key::Char(10)}, {"F12", Key::F12}};
  for (const Case& c : cases) {
    Harness h;
    h.Type("q2abc").Press(Key::Tab).Type("123").Press(c.logging_key);
    // Start-up leaves the counter one below the number the first QSO sends.
    auto run = RunOperating(h, [](RunState& st) { st.logging.SerialCounter = 6; });
    // Exactly one code is expected: the cycle for the next QSO has begun but is not finished.
    ASSERT_EQ(run.end_codes, std::vector<int>{kQsoLog}) << c.name;
    const RunState& st = h.station();
    EXPECT_EQ(st.logging.LastLoggedCall, "Q2ABC") << c.name;
    EXPECT_EQ(st.logging.LastLoggedSent, "007") << c.name;
    EXPECT_EQ(st.datetime.LastQsoHour, "12") << c.name;
    EXPECT_EQ(st.datetime.LastQsoMinute, "00") << c.name;
    // The next QSO starts with empty fields.
    EXPECT_TRUE(st.entry.CallField.empty() && st.entry.ExchangeField.empty()) << c.name;
    EXPECT_EQ(st.entry.ActiveField, 1) << c.name;
    EXPECT_TRUE(BlankIn(h.screen(), 20, 21, 31, 21)) << c.name;
    EXPECT_TRUE(BlankIn(h.screen(), 41, 21, 49, 21)) << c.name;
  }
}

// A call of letters only, of digits only or with neither is refused, by both logging keys. 2A has
// one of each and passes; Q?ABC has no digit but passes with its question mark.
TEST(QsoCycle, ImplausibleCallShowsCallAndLogsNothing) {
  struct Case {
    const char* call;
    Key logging_key;
    bool logs;
  };
  const Case cases[] = {
      {"ABC", Key::CtrlEnter, false}, {"123", Key::CtrlEnter, false}, {"ABC", Key::F12, false},
      {"/", Key::F12, false},         {"Q?ABC", Key::CtrlEnter, true}, {"2A", Key::F12, true},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Type(c.call).Press(Key::Tab).Type("5").Press(c.logging_key);
    auto run = RunOperating(h);
    EXPECT_EQ(Logged(run), c.logs) << c.call;
    if (!c.logs) {
      // The marker stands in the cells where a dupe warning would appear, but in red on the entry
      // line's background.
      EXPECT_TRUE(TextAt(h.screen(), 54, 21, "CALL", Red, LightGrey)) << c.call;
      EXPECT_EQ(h.station().entry.CallField, c.call) << "the QSO stays as typed";
    }
  }
}

// The CALL marker shares its cells with the dupe warning, so the check run for the next typed
// character blanks it. Without that the marker would stay beside a call already being corrected.
TEST(QsoCycle, CallMarkerGoesWithTheNextTypingCheck) {
  Harness h;
  h.Type("ABC").Press(Key::Tab).Type("5").Press(Key::F12).Press(Key::Tab).Type("1");
  RunOperating(h);
  EXPECT_TRUE(BlankIn(h.screen(), kDupeMarker.rect));
}

TEST(QsoCycle, IncompleteEntryIsNotLogged) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int want_active, want_cursor;
  };
  // F12 logs only when both fields are filled and otherwise moves to the other field, whichever is
  // empty; Ctrl+Enter stays where it is. The cursor counts from 1 and waits behind the text, so it
  // stands at 3 after Q2 and at 1 in an empty field.
  const Case cases[] = {
      {"Ctrl+Enter with the call only", {Key::Char('Q'), Key::Char('2'), Key::CtrlEnter}, 1, 3},
      {"F12 with the call only moves to the exchange", {Key::Char('Q'), Key::Char('2'), Key::F12}, 2, 1},
      {"F12 back from the exchange",
       {Key::Char('Q'), Key::Char('2'), Key::F12, Key::F12}, 1, 3},
      {"F12 with nothing typed", {Key::F12}, 2, 1},
      {"F12 with the exchange only", {Key::F12, Key::Char('5'), Key::F12}, 1, 1},
  };
  for (const Case& c : cases) {
    Harness h;
    for (Key key : c.keys) h.Press(key);
    auto run = RunOperating(h);
    EXPECT_FALSE(Logged(run)) << c.name;
    EXPECT_EQ(h.station().entry.ActiveField, c.want_active) << c.name;
    EXPECT_EQ(h.station().entry.FieldCursor, c.want_cursor) << c.name;
  }
}

// Clearing ends the cycle with its own code and logs nothing, so the next QSO sends the same
// number again.
TEST(QsoCycle, ClearingKeysStartAnEmptyQso) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {{"Alt+W", Key::AltW}, {"Ctrl+W", Key::CtrlW}};
  for (const Case& c : cases) {
    Harness h;
    h.Type("Q2ABC").Press(Key::Tab).Type("12").Press(c.key);
    auto run = RunOperating(h, [](RunState& st) {
      // The entry makes the call a dupe, so there is a warning and a list of matches for the key
      // to remove.
      st.scoring.Index.Entries = {IndexEntry("Q2ABC", {BandModeColumn(4, kCw)})};
    });
    EXPECT_EQ(run.end_codes, std::vector<int>{kQsoClear}) << c.name;
    const RunState& st = h.station();
    EXPECT_TRUE(st.entry.CallField.empty() && st.entry.ExchangeField.empty()) << c.name;
    EXPECT_EQ(st.entry.ActiveField, 1) << c.name;
    EXPECT_FALSE(st.scoring.DupeFlag) << c.name;
    EXPECT_TRUE(BlankIn(h.screen(), 20, 21, 31, 21)) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 32, 21, "001      ")) << c.name << ": a cleared QSO keeps its number";
    // The range runs past the exchange to column 58 and so includes the cells of the dupe warning.
    EXPECT_TRUE(BlankIn(h.screen(), 41, 21, 58, 21)) << c.name;
    EXPECT_TRUE(BlankIn(h.screen(), kPartialMatches.rect)) << c.name;
    EXPECT_TRUE(st.logging.LastLoggedCall.empty()) << c.name;
  }
}

TEST(QsoCycle, EscInTheCallFieldClearsTheLookup) {
  Harness h;
  h.Type("Q2ABC").Press(Key::Esc);
  RunOperating(h, [](RunState& st) {
    st.scoring.Index.Entries = {IndexEntry("Q2ABC", {BandModeColumn(4, kCw)})};
  });
  EXPECT_TRUE(h.station().entry.CallField.empty());
  EXPECT_TRUE(BlankIn(h.screen(), kPartialMatches.rect));
  EXPECT_TRUE(BlankIn(h.screen(), kDupeMarker.rect)) << "the dupe marker goes";
  // A blank text alone could still have the warning's red background, so the colours have to be
  // those of the entry line again.
  EXPECT_TRUE(ColoursIn(h.screen(), 53, 21, 58, 21, Blue, LightGrey));
}

TEST(QsoCycle, BandKeysWrapAndRecheckTheCall) {
  struct Case {
    const char* name;
    int band;
    Key key;
    int want_band;
    const char* shown;
  };
  // The band numbers run from 1 to 6 and wrap at both ends: up from 28 MHz leads to 1.8, down from
  // 1.8 to 28. Alt+B and Alt+F2 go up, Alt+V and Alt+F1 down.
  const Case cases[] = {
      {"Alt+B on 28", 6, Key::AltB, 1, "1.8"}, {"Alt+F2 on 28", 6, Key::AltF2, 1, "1.8"},
      {"Alt+V on 1.8", 1, Key::AltV, 6, "28 "}, {"Alt+F1 on 1.8", 1, Key::AltF1, 6, "28 "},
      {"Alt+B on 7", 3, Key::AltB, 4, "14 "},  {"Alt+V on 7", 3, Key::AltV, 2, "3.5"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Type("Q2ABC").Press(c.key);
    auto run = RunOperating(h, [&](RunState& st) {
      st.settings.Band = c.band;
      // Worked on the new band only: the dupe warning comes with the change.
      st.scoring.Index.Entries = {IndexEntry("Q2ABC", {BandModeColumn(c.want_band, kCw)})};
    });
    // The change ends the cycle with a restart, and the new cycle takes over the typed call and
    // runs the check again. That is how a dupe on the new band is noticed without another key in
    // the call field.
    EXPECT_EQ(run.end_codes, std::vector<int>{kQsoRestart}) << c.name;
    const RunState& st = h.station();
    EXPECT_EQ(st.settings.Band, c.want_band) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 4, 21, c.shown, Blue, LightGrey)) << c.name;
    EXPECT_EQ(st.entry.CallField, "Q2ABC") << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 20, 21, "Q2ABC")) << c.name;
    EXPECT_EQ(st.operating.BandModeColumn, BandModeColumn(c.want_band, kCw)) << c.name;
    EXPECT_TRUE(st.scoring.DupeFlag) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 53, 21, " DUPE")) << c.name;
  }
}

// Switching to SSB restarts the cycle with the call kept, removes the key bar and hides the status
// area by setting Blue on Blue. TRAINING ignores the key and stays in CW.
TEST(QsoCycle, ModeKeysSwitchCwAndSsb) {
  struct Case {
    const char* name;
    LoggingMode mode;
    Key key;
    int want_mode;
  };
  const Case cases[] = {
      {"Alt+M", LoggingMode::Operating, Key::AltM, kSsb},
      {"Ctrl+F1", LoggingMode::Operating, Key::CtrlF1, kSsb},
      {"Ctrl+F2", LoggingMode::WriteLog, Key::CtrlF2, kSsb},
      {"Alt+M in TRAINING", LoggingMode::Training, Key::AltM, kCw},
  };
  for (const Case& c : cases) {
    Harness h;
    // WRITELOG asks for the time before the call, so one more key is needed here or the call would
    // be typed into the time entry.
    if (c.mode == LoggingMode::WriteLog) h.Press(Key::Enter);  // the time entry: the last minute
    h.Type("Q2ABC").Press(c.key);
    auto run = RunOperating(h, [&](RunState& st) { st.settings.Mode = c.mode; });
    const RunState& st = h.station();
    EXPECT_EQ(st.settings.OperatingMode, c.want_mode) << c.name;
    if (c.want_mode == kSsb) {
      EXPECT_EQ(run.end_codes, std::vector<int>{kQsoRestart}) << c.name;
      EXPECT_TRUE(TextAt(h.screen(), 8, 21, "PH", Blue, LightGrey)) << c.name;
      EXPECT_TRUE(ColoursIn(h.screen(), 60, 21, 80, 22, Blue, Blue)) << c.name;
      EXPECT_TRUE(BlankIn(h.screen(), kFunctionKeyRows.rect)) << c.name;
      EXPECT_EQ(st.operating.BandModeColumn, BandModeColumn(4, kSsb)) << c.name;
      EXPECT_EQ(st.entry.CallField, "Q2ABC") << c.name;
    } else {
      // An ignored key does not even restart the cycle.
      EXPECT_TRUE(run.end_codes.empty()) << c.name;
      EXPECT_TRUE(TextAt(h.screen(), 10, 23, "F1")) << c.name;
    }
  }
}

// SSB removes the key bar, the FuncKeys label and the speed, so the way back to CW has to draw all
// three again and not only change the mode text.
TEST(QsoCycle, SsbBackToCwRedrawsTheKeyBar) {
  Harness h;
  h.Press(Key::AltM).Press(Key::AltM);
  RunOperating(h);
  EXPECT_EQ(h.station().settings.OperatingMode, kCw);
  EXPECT_TRUE(TextAt(h.screen(), 8, 21, "CW"));
  EXPECT_TRUE(TextAt(h.screen(), 10, 23, "F1", Cyan, Black));
  EXPECT_TRUE(TextAt(h.screen(), 60, 22, " FuncKeys:", Cyan, Black));
  EXPECT_TRUE(TextAt(h.screen(), 73, 22, "28 WpM", Cyan, Black));
}

TEST(QsoCycle, TrainerSpeedKeysOnlyInTraining) {
  struct Case {
    LoggingMode mode;
    int start;
    Key key;
    int want;
  };
  // The trainer's step stays within 10 and 22: Ctrl+F9 counts up, Ctrl+F10 down, and at either
  // limit the value is kept. Outside TRAINING the keys change nothing.
  const Case cases[] = {
      {LoggingMode::Training, 14, Key::CtrlF9, 15},  {LoggingMode::Training, 22, Key::CtrlF9, 22},
      {LoggingMode::Training, 14, Key::CtrlF10, 13}, {LoggingMode::Training, 10, Key::CtrlF10, 10},
      {LoggingMode::Operating, 14, Key::CtrlF9, 14},
  };
  for (const Case& c : cases) {
    Harness h;
    h.Press(c.key);
    RunOperating(h, [&](RunState& st) {
      st.settings.Mode = c.mode;
      // For a start value of 14 this sets step 9, from which drawing the label makes the trainer's
      // 14.
      st.settings.SpeedStep = c.start - 5;  // the speed label drawn sets the trainer's 5 steps slower
    });
    EXPECT_EQ(h.station().settings.TrainerSpeedStep, c.want) << c.start;
  }
}

// A cleared QSO drops the trainer's station, and its cue depends on the old one: 8 becomes 1, 6
// becomes 0. A band change is the same QSO continued, so station and cue stay. The send count goes
// back to 0 in both cases.
TEST(QsoCycle, NewQsoResetsTheTrainerButARestartKeepsIt) {
  struct Case {
    const char* name;
    Key key;
    int cue_before, want_cue;
    bool station_kept;
  };
  // Cues the trainer does not answer, and after the clear of the first case
  // nobody answers: the cue is seen as the new QSO left it.
  const Case cases[] = {
      {"cleared after a logging reply", Key::CtrlW, 8, 1, false},
      {"cleared otherwise", Key::CtrlW, 6, 0, false},
      {"restarted on a new band", Key::AltB, 6, 6, true},
  };
  for (const Case& c : cases) {
    Harness h;
    testing::ScriptedRandom random;
    random.Queue(10);  // who answers after the clear: nobody
    platform::Platform p = h.fake.platform;
    // The harness's platform with only the random source replaced, so that the draw after the
    // clear is fixed while keys, clock and screen work as usual.
    platform::Platform with_draws{p.console, p.keyboard, p.clock,  p.speaker, p.keying, p.transmitter,
                                  random,    p.rig, p.available_memory, p.folder};
    h.Type("Q2ABC").Press(c.key);
    // RunOperating offers no place between drawing the screen and the first cycle, and that is
    // where the trainer's state has to be set. The loop has no exit of its own; the run ends with
    // the script.
    h.Run(with_draws, [&](RunState& st) {
      st.settings.Mode = LoggingMode::Training;
      InitCharHandlers(st);
      DrawOperatingScreen(st);
      // A QSO with the trainer's station under way.
      st.operating.EndCode = kQsoRunning;
      st.keyer.TrainerCue = c.cue_before;
      st.operating.Qso.Simulated.StationCall = "Q3XYZ";
      st.operating.Qso.QsoSendCount = 2;
      for (;;) RunQsoCycle(st);
    });
    const RunState& st = h.station();
    EXPECT_EQ(st.keyer.TrainerCue, c.want_cue) << c.name;
    EXPECT_EQ(st.operating.Qso.Simulated.StationCall, c.station_kept ? "Q3XYZ" : "") << c.name;
    EXPECT_EQ(st.operating.Qso.QsoSendCount, 0) << c.name;
  }
}

// These keys act on logged QSOs. With none in the log each must be passed over without opening a
// dialog, ending the cycle or drawing in the area for earlier QSOs.
TEST(QsoCycle, CommandsThatNeedALoggedQsoDoNothingOnAnEmptyLog) {
  Harness h;
  h.Type("Q2ABC").Press(Key::AltD).Press(Key::AltE).Press(Key::Up).Press(Key::AltY).Press(Key::CtrlY);
  auto run = RunOperating(h);
  EXPECT_TRUE(run.result.script_exhausted);
  EXPECT_TRUE(run.end_codes.empty());
  EXPECT_TRUE(BlankIn(h.screen(), kEarlierQsos.rect));
}

// The window has seven rows, 14 to 20. Of nine QSOs it shows numbers 3 to 9, with the newest at
// the bottom, before any key is pressed.
TEST(QsoCycle, FirstCycleDrawsTheRecentQsos) {
  Harness h;
  auto run = RunOperating(h, [](RunState& st) {
    for (int i = 1; i <= 9; ++i) AddTestQso(st, "Q2A" + ZeroPad(i, 2));
  });
  EXPECT_TRUE(TextAt(h.screen(), 4, 14, FormatQsoListLine(h.station(), 3)));
  EXPECT_TRUE(TextAt(h.screen(), 4, 20, FormatQsoListLine(h.station(), 9)));
}

// The typed 07 is only the minute; the hour comes from the last QSO, so the entry is logged as
// 14:07. After logging the minute is empty again, which makes the next cycle ask for it.
TEST(QsoCycle, WriteLogAsksEveryQsoForItsTime) {
  Harness h;
  h.Type("07").Type("Q2ABC").Press(Key::Tab).Type("1").Press(Key::CtrlEnter);
  auto run = RunOperating(h, [](RunState& st) {
    st.settings.Mode = LoggingMode::WriteLog;
    st.datetime.LastQsoHour = "14";
  });
  EXPECT_EQ(run.end_codes, std::vector<int>{kQsoLog});
  EXPECT_EQ(h.station().datetime.LastQsoHour, "14");
  EXPECT_EQ(h.station().datetime.LastQsoMinute, "07");
  EXPECT_TRUE(h.station().datetime.QsoMinute.empty()) << "the next QSO asks for its time";
}

// Keys of every kind in any order: the loop keeps reading keys and the
// screen and the fields stay consistent.
TEST(QsoCycle, RandomKeysKeepTheLoopResponsive) {
  Harness h;
  // The fixed seed gives the same keys in every run, so a failure can be repeated.
  std::mt19937 random(20031226);
  constexpr int kKeys = 4000;
  for (int i = 0; i < kKeys; ++i) {
    Key key;
    do {
      // Two of the four outcomes reach the default, so about half of the keys are ones that fill
      // and move between the fields. The others cover all plain and extended codes.
      switch (random() % 4) {
        case 0: key = Key::Char(static_cast<std::uint8_t>(random() % 256)); break;
        case 1: key = Key::Extended(static_cast<std::uint8_t>(random() % 256)); break;
        // The string has 21 characters, so the index from 0 to 20 never reaches its terminating
        // zero.
        default: key = Key::Char(static_cast<std::uint8_t>("Q2ABCZ0123456789/? \t\b"[random() % 21])); break;
      }
      // The quit keys would end the run; the character 0 cannot arrive as itself.
    } while (key == Key::AltQ || key == Key::AltX || key == Key{0, 0});
    h.Press(key);
    // About one key in 50 is followed by a pause of up to 70 seconds, long enough for clock ticks
    // and a change of minute to fall between keys.
    if (random() % 50 == 0) h.Wait(std::chrono::milliseconds(random() % 70000));
  }
  // Leaves a dialog the keys may have opened (the note of Alt+R), so that the
  // script ends in the loop itself.
  h.Press(Key::Esc);
  auto run = RunOperating(h, [](RunState& st) {
    st.settings.SentNumber = "001";
    // The 50 entries are spread over all bands and both modes, and every third has a member
    // number: entry 9 is Q9ABC9 on band 4 with number 9. Random typing can thus meet partial
    // matches, dupes and known exchanges.
    for (int i = 0; i < 50; ++i)
      st.scoring.Index.Entries.push_back(
          IndexEntry("Q" + std::to_string(i % 10) + "ABC" + std::to_string(i), {BandModeColumn(1 + i % 6, 1 + i % 2)},
                     i % 3 ? "" : std::to_string(i)));
    for (int i = 0; i < 20; ++i) AddTestQso(st, "Q" + std::to_string(i % 10) + "ABC" + std::to_string(i), 1 + i % 6);
  });
  ASSERT_TRUE(run.result.script_exhausted) << "the program stopped reading keys";
  // All keys were read, including the closing Esc; a smaller count would mean that something had
  // stopped taking input.
  EXPECT_EQ(h.fake.keyboard.KeysRead(), static_cast<std::size_t>(kKeys) + 1);
  const RunState& st = h.station();
  const auto& s = h.screen();
  const EntryState& e = st.entry;
  EXPECT_LE(e.CallField.size(), kCallFieldMax);
  EXPECT_LE(e.ExchangeField.size(), kExchangeFieldMax);
  const std::size_t active_length = (e.ActiveField == 1 ? e.CallField : e.ExchangeField).size();
  EXPECT_GE(e.FieldCursor, 1);
  // The cursor may stand one place behind the last character but no further, whichever field is
  // active.
  EXPECT_LE(e.FieldCursor, static_cast<int>(active_length) + 1);
  // The expected text is padded to the full width of the field, so stale characters behind a
  // shortened call fail as well.
  EXPECT_TRUE(TextAt(s, 20, 21, Field(e.CallField, 11), Blue, LightGrey)) << Dump(s);
  EXPECT_TRUE(TextAt(s, 41, 21, Field(e.ExchangeField, 8), Blue, LightGrey)) << Dump(s);
  EXPECT_TRUE(TextAt(s, 4, 21, kBandTableName[st.settings.Band], Blue, LightGrey));
  EXPECT_TRUE(TextAt(s, 8, 21, kModeText[st.settings.OperatingMode], Blue, LightGrey));
  EXPECT_GE(st.settings.Band, 1);
  EXPECT_LE(st.settings.Band, 6);
  EXPECT_TRUE(TextAt(s, 1, 1, " ZAVIKON ", LightCyan, Red));
  // The rows of the recent-QSO window must keep their colours whatever was opened and closed above
  // them.
  EXPECT_TRUE(ColoursIn(s, 2, 14, 59, 20, LightGrey, Blue));
  EXPECT_EQ(s.CursorRow(), 21) << "the cursor waits on the entry line";
  // The call field begins at column 20 and the exchange at 41. The field cursor counts from 1,
  // which makes the bases 19 and 40.
  EXPECT_EQ(s.CursorColumn(), (e.ActiveField == 1 ? 19 : 40) + e.FieldCursor);
}

}  // namespace
}  // namespace zvk::testing
