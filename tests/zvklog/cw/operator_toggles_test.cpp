// The operator's editors of the keyer and of the sent number, driven by key
// scripts: the values they leave and the labels in the status area.
#include "zvklog/cw/operator_toggles.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/operating_start.h"
#include "zvklog/cw/morse.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;

// The keys go into the script before the run, so the editor reads them as typed input. The station
// is started first, then setup changes what the case needs, then the editor acts; the caller
// inspects the station left in h.
void RunOn(Harness& h, const std::vector<Key>& keys, const std::function<void(RunState&)>& setup,
           const std::function<void(RunState&)>& editor) {
  for (Key key : keys) h.Press(key);
  const RunResult result = h.Run([&](RunState& st) {
    StartOperating(st, [](RunState& s) {
      InitMorseTable(s);
      // At a factor of 120 delays come out as labelled, so the checks can compare exact times such
      // as 150 ms.
      s.settings.CalibrationFactor = 120;
      ApplyCalibration(s, 120);
    });
    // Setup runs after the calibration, so a setting changed here does not refresh the keyer
    // timings derived from it; a check on such a timing therefore rests on the editor working it
    // out. An empty function is skipped because calling one throws.
    if (setup) setup(st);
    editor(st);
  });
  // An editor that asks for a key beyond the script ends the run with script_exhausted set. A key
  // list must therefore hold the key that closes its editor, and a case without keys needs an
  // action that reads none.
  EXPECT_FALSE(result.script_exhausted) << "the editor ended on its own keys";
}

Key Ch(char c) { return Key::Char(static_cast<std::uint8_t>(c)); }

TEST(OperatorEditors, SpeedEditorTakesTheEvenLabelWithinItsRange) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int step;
  };
  // The step is (56 - WpM) / 2: 34 gives 11, 8 gives 24, 54 gives 1. The text starts as 28 with
  // the cursor on the 2, and digits overtype, so Right and 4 make 24, which is step 16.
  const Case cases[] = {
      {"35 becomes 34 WpM", {Ch('3'), Ch('5'), Key::Enter}, 11},
      {"9 after deleting both digits is odd: 8 WpM", {Key::Del, Key::Del, Ch('9'), Key::Enter}, 24},
      {"60 is kept at 54", {Ch('6'), Ch('0'), Key::Enter}, 1},
      {"9 alone overtypes the 2 of 28: 98", {Ch('9'), Key::AltS}, 1},
      {"Esc on an emptied text changes nothing", {Key::Del, Key::Del, Key::Esc}, 14},
      {"Right then a digit overtypes the second", {Key::Right, Ch('4'), Key::Enter}, 16},
      {"not a number changes nothing", {Key::Del, Key::Del, Key::Enter}, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    RunOn(h, c.keys, {}, EditSpeed);
    const ContestSettings& s = h.station().settings;
    EXPECT_EQ(s.SpeedStep, c.step);
    // The trainer step lies five above and is held at 25: step 14 gives 19, step 24 gives 25
    // instead of 29.
    EXPECT_EQ(s.TrainerSpeedStep, std::min(c.step + 5, 25));
    EXPECT_TRUE(TextAt(h.screen(), 73, 22, SpeedLabel(c.step) + " WpM", screen::Cyan, screen::Black));
  }
}

// The half-baud switch halves the keying speed: the label shows the speed
// keyed, and the speed editor takes the speed as the label shows it.
TEST(OperatorEditors, WithHalfBaudTheSpeedShownAndEditedIsTheSpeedKeyed) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::function<void(RunState&)> act;  // with the switch on, at step 14 (28 WpM)
    int step;
    const char* label;
  };
  // The change is captured by value because the returned function outlives this call's parameter.
  auto speed = [](SpeedChange change) { return [change](RunState& st) { ChangeSpeed(st, change); }; };
  // The speed keyed is half of 56 - 2 * step, so step 13 gives 30 / 2 = 15. The editor goes the
  // other way: 20 is doubled to 40, step 8; 35 is doubled to 70, held at 54, step 1, and keyed at
  // 27.
  const Case cases[] = {
      {"as it is", {}, speed(SpeedChange::None), 14, "14 WpM"},
      {"the switch off again", {}, ToggleHalfBaud, 14, "28 WpM"},
      {"one step faster", {}, speed(SpeedChange::Faster), 13, "15 WpM"},
      {"the editor starts from the speed keyed", {Key::Enter}, EditSpeed, 14, "14 WpM"},
      {"20 typed: 20 keyed, the step of 40", {Ch('2'), Ch('0'), Key::Enter}, EditSpeed, 8, "20 WpM"},
      {"35 typed: the fastest step, 27 keyed", {Ch('3'), Ch('5'), Key::Enter}, EditSpeed, 1, "27 WpM"},
      {"Esc on an emptied text", {Key::Del, Key::Del, Key::Esc}, EditSpeed, 14, "14 WpM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    // The switch goes on as the setup, so the case that acts with ToggleHalfBaud turns it off
    // again. SpeedStep stays 14 either way; the label alone changes.
    RunOn(h, c.keys, ToggleHalfBaud, c.act);
    EXPECT_EQ(h.station().settings.SpeedStep, c.step);
    EXPECT_TRUE(TextAt(h.screen(), 73, 22, c.label, screen::Cyan, screen::Black));
  }
}

TEST(OperatorEditors, SpeedKeysStopAtTheEnds) {
  struct Case {
    int step;
    SpeedChange change;
    int want;
  };
  // A lower step is faster, so Faster stops at 1 and Slower at 25.
  for (const Case& c : {Case{25, SpeedChange::Slower, 25}, Case{1, SpeedChange::Faster, 1},
                        Case{14, SpeedChange::Faster, 13}, Case{14, SpeedChange::Slower, 15}}) {
    Harness h;
    RunOn(h, {}, [&](RunState& st) { st.settings.SpeedStep = c.step; },
          [&](RunState& st) { ChangeSpeed(st, c.change); });
    EXPECT_EQ(h.station().settings.SpeedStep, c.want);
    EXPECT_EQ(h.station().settings.TrainerSpeedStep, std::min(c.want + 5, 25));
  }
}

TEST(OperatorEditors, PttDelayAutoCqPauseAndCutCharacters) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::function<void(RunState&)> editor;
    std::function<bool(const RunState&)> check;
  };
  // Digits overtype the 25 and then extend it: 1, 5, 0 give 150, and 7 alone gives 75, which is
  // kept even on Esc. An emptied PTT delay counts as 0, whereas an emptied speed changes nothing.
  // A refused cut character leaves the last accepted one, stored in upper case.
  const Case cases[] = {
      {"PTT delay 1, 5, 0 over 25", {Ch('1'), Ch('5'), Ch('0'), Key::Enter}, EditPttDelay,
       [](const RunState& st) { return st.settings.PttDelayMs == 150 && st.keyer.PttDelay == 150ms; }},
      {"PTT delay 7 alone over 25", {Ch('7'), Key::Esc}, EditPttDelay,
       [](const RunState& st) { return st.settings.PttDelayMs == 75; }},
      {"PTT delay emptied", {Key::Del, Key::Del, Key::AltL}, EditPttDelay,
       [](const RunState& st) { return st.settings.PttDelayMs == 0; }},
      {"AUTO-CQ pause refuses 0", {Ch('0'), Key::Enter}, EditAutoCqPause,
       [](const RunState& st) { return st.keyer.AutoCqPauseSeconds == 2; }},
      {"AUTO-CQ pause 5: 50 ms passes at an exact clock", {Ch('5'), Key::Enter}, EditAutoCqPause,
       [](const RunState& st) {
         return st.keyer.AutoCqPauseSeconds == 5 && st.keyer.AutoCqPausePass == 50ms;
       }},
      {"cut zero: o then t", {Ch('o'), Ch('t'), Key::Enter},
       [](RunState& st) { ChooseCutCharacter(st, '0'); },
       [](const RunState& st) { return st.settings.CutZero == 'T'; }},
      {"cut one refuses what it does not list", {Ch('T'), Ch('a'), Ch('9'), Key::Esc},
       [](RunState& st) { ChooseCutCharacter(st, '1'); },
       [](const RunState& st) { return st.settings.CutOne == 'A'; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    RunOn(h, c.keys, [](RunState& st) { st.settings.PttDelayMs = 25; }, c.editor);
    EXPECT_TRUE(c.check(h.station()));
    EXPECT_TRUE(BlankIn(h.screen(), 60, 21, 79, 21)) << "the editor leaves row 21 clean";
  }
}

TEST(OperatorEditors, EditorsLeaveTheHalfBaudLabelInTheirOwnWording) {
  struct Case {
    std::function<void(RunState&)> editor;
    std::vector<Key> keys;
    int column;
    const char* label;
  };
  // The leading space at column 60 puts the T of Truck in column 61, where ToggleHalfBaud also
  // writes it; the other Truck labels start at 60.
  const Case cases[] = {
      {EditAutoCqPause, {Key::Enter}, 60, "Half-baud sending"},
      {[](RunState& st) { ChooseCutCharacter(st, '1'); }, {Key::Enter}, 60, " Truck sending"},
      {[](RunState& st) { ChooseCutCharacter(st, '0'); }, {Key::Enter}, 60, "Truck sending"},
      {EditPttDelay, {Key::Enter}, 60, "Truck sending"},
      {ToggleHalfBaud, {}, 61, "Truck sending"},
  };
  for (const Case& c : cases) {
    Harness h;
    RunOn(h, c.keys,
          [](RunState& st) { st.keyer.HalfBaudFlag = true; },
          [&](RunState& st) {
            // Setup has turned the flag on, so toggling would turn it off and no label would show.
            // The empty key list is what identifies the ToggleHalfBaud case.
            if (c.keys.empty()) st.keyer.HalfBaudFlag = false;  // the asterisk turns it on
            c.editor(st);
          });
    EXPECT_TRUE(TextAt(h.screen(), c.column, 21, c.label)) << c.label;
  }
}

TEST(OperatorEditors, SentNumberEditor) {
  struct Case {
    const char* name;
    const char* before;
    std::vector<Key> keys;
    const char* sent;
    bool member;
    int serial_counter;  // -1: not looked at
  };
  // A serial is padded to three digits and also sets the counter: 7 gives 007 and 7. In the
  // refused case V does not fit the first place, and K and the dash leave 012 unchanged too.
  const Case cases[] = {
      {"7 after deleting the serial is 007", "012", {Key::Del, Key::Del, Key::Del, Ch('7'), Key::Enter},
       "007", false, 7},
      {"7 alone overtypes the 0", "012", {Ch('7'), Key::Enter}, "712", false, 712},
      {"the member form", "012",
       {Ch('Z'), Ch('V'), Ch('K'), Ch('-'), Ch('1'), Ch('2'), Ch('3'), Key::Ins}, "ZVK-123", true, -1},
      {"letters only in their places", "012", {Ch('V'), Ch('K'), Ch('-'), Key::Enter}, "012", false, 12},
      {"Esc keeps the old number", "012", {Ch('9'), Ch('9'), Key::Esc}, "012", false, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    RunOn(h, c.keys, [&](RunState& st) { st.settings.SentNumber = c.before; }, EditSentNumber);
    const RunState& st = h.station();
    EXPECT_EQ(st.settings.SentNumber, c.sent);
    EXPECT_EQ(st.settings.IsMember, c.member);
    if (c.member) {
      // MemberNumber holds the digits after the dash, without the prefix.
      EXPECT_EQ(st.settings.MemberNumber, "123");
    }
    if (c.serial_counter >= 0) {
      EXPECT_EQ(st.logging.SerialCounter, c.serial_counter);
    }
  }
}

}  // namespace
}  // namespace zvk::testing
