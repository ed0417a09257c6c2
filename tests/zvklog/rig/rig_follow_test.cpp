// The operating screen with a fake radio: the band and mode follow its VFO,
// the operator's band and mode tune it, the log line carries its frequency
// while the read-back takes it for the same band, and the status on row 1
// shows what the radio reports.
#include "zvklog/rig/rig_follow.h"

#include <gtest/gtest.h>

#include "zvklog/entry/operating_fixture.h"
#include "zvklog/log/log_test_support.h"
#include "zvklog/log/qso_line.h"

namespace zvk::testing {
namespace {

using namespace screen;
using platform::RigMode;
using platform::RigReading;

constexpr int kStatusColumn = 50;

// The radio reports the reading when the script reaches this point.
void TurnVfo(Harness& h, RigReading reading) {
  h.keys().AddAction([&h, reading] { h.fake.rig.Report(reading); });
}

// Runs the operating screen with the radio chosen, on 14 MHz in mode.
OperatingRun RunWithRig(Harness& h, int mode = kCw, const std::function<void(RunState&)>& setup = {}) {
  h.fake.rig.chosen = true;
  return RunOperating(h, [&](RunState& st) {
    st.settings.Band = 4;
    st.settings.OperatingMode = mode;
    if (setup) setup(st);
  });
}

std::string StatusText(const TextScreen& s) { return RowText(s, 1, kStatusColumn, kStatusColumn + 9); }

TEST(RigFollow, BandFollowsTheVfoIntoAnotherContestBandAndStaysOutsideThem) {
  struct Case {
    const char* name;
    std::int64_t hertz;
    int band;
    const char* band_text;
    const char* status;
    std::uint8_t colour;
  };
  const Case cases[] = {
      {"21.025 MHz", 21'025'000, 5, "21 ", "21025     ", LightGreen},
      {"the top edge of 10 m", 29'700'000, 6, "28 ", "29700     ", LightGreen},
      {"160 m", 1'830'000, 1, "1.8", "1830      ", LightGreen},
      {"10.1 MHz is no contest band", 10'100'000, 4, "14 ", "10100 OUT ", Yellow},
      {"just above 40 m", 7'300'001, 4, "14 ", "7300 OUT  ", Yellow},
      // The status's whole width: its last cell does not scroll it away.
      {"2 m", 145'000'000, 4, "14 ", "145000 OUT", Yellow},
  };
  for (const Case& c : cases) {
    Harness h;
    TurnVfo(h, {true, c.hertz, RigMode::Cw});
    const OperatingRun run = RunWithRig(h);
    EXPECT_EQ(h.station().settings.Band, c.band) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 4, 21, c.band_text)) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), kStatusColumn, 1, c.status, c.colour, Black)) << c.name;
    // A band change restarts the QSO, as Alt+B does; staying does not.
    const bool restarted = !run.end_codes.empty() && run.end_codes.front() == kQsoRestart;
    EXPECT_EQ(restarted, c.band != 4) << c.name;
  }
}

TEST(RigFollow, ModeFollowsCwAndVoiceButNotDataModes) {
  struct Case {
    const char* name;
    int mode_before;
    RigMode radio;
    int mode_after;
    const char* text;
  };
  const Case cases[] = {
      {"CW from SSB", kSsb, RigMode::Cw, kCw, "CW"},
      {"USB from CW", kCw, RigMode::Voice, kSsb, "PH"},
      {"a data mode leaves CW", kCw, RigMode::Other, kCw, "CW"},
      {"a data mode leaves SSB", kSsb, RigMode::Other, kSsb, "PH"},
  };
  for (const Case& c : cases) {
    Harness h;
    TurnVfo(h, {true, 14'040'000, c.radio});
    RunWithRig(h, c.mode_before);
    EXPECT_EQ(h.station().settings.OperatingMode, c.mode_after) << c.name;
    EXPECT_TRUE(TextAt(h.screen(), 8, 21, c.text)) << c.name;
  }
}

TEST(RigFollow, OperatorsBandTunesTheRadioToTheBandsLastFrequencyOrItsStart) {
  struct Case {
    const char* name;
    int mode;
    Key key;
    std::int64_t hertz;
  };
  // The radio begins at 14.031 MHz; up is 21 MHz, which it has not been on.
  const Case cases[] = {
      {"Alt+B in CW", kCw, Key::AltB, 21'025'000},
      {"Alt+F2 in SSB", kSsb, Key::AltF2, 21'100'000},
      {"Alt+V in CW", kCw, Key::AltV, 7'025'000},
      {"Alt+F1 in SSB", kSsb, Key::AltF1, 7'100'000},
  };
  for (const Case& c : cases) {
    Harness h;
    const RigMode mode = c.mode == kCw ? RigMode::Cw : RigMode::Voice;
    TurnVfo(h, {true, 14'031'000, mode});
    h.Wait(std::chrono::milliseconds(300)).Press(c.key);
    // And back: the radio returns to where it was on 14 MHz.
    h.Wait(std::chrono::milliseconds(300)).Press(c.key == Key::AltB || c.key == Key::AltF2 ? Key::AltV : Key::AltB);
    RunWithRig(h, c.mode);
    const auto& tunings = h.fake.rig.tunings;
    ASSERT_EQ(tunings.size(), 2u) << c.name;
    EXPECT_EQ(tunings[0].hertz, c.hertz) << c.name;
    EXPECT_EQ(tunings[0].mode, mode) << c.name;
    EXPECT_EQ(tunings[1].hertz, 14'031'000) << c.name;
    EXPECT_EQ(h.station().settings.Band, 4) << c.name;
    EXPECT_EQ(StatusText(h.screen()), "14031     ") << c.name;
  }
}

TEST(RigFollow, OperatorsModeTunesTheRadiosMode) {
  Harness h;
  TurnVfo(h, {true, 14'031'000, RigMode::Cw});
  h.Wait(std::chrono::milliseconds(300)).Press(Key::AltM);
  RunWithRig(h);
  ASSERT_EQ(h.fake.rig.tunings.size(), 1u);
  EXPECT_EQ(h.fake.rig.tunings[0].hertz, std::nullopt);
  EXPECT_EQ(h.fake.rig.tunings[0].mode, RigMode::Voice);
  EXPECT_EQ(h.station().settings.OperatingMode, kSsb);
}

TEST(RigFollow, LogLineHoldsTheRadiosFrequencyWhenItReadsBackOnTheSameBand) {
  struct Case {
    const char* name;
    RigReading radio;
    const char* frequency;
    int band_read_back;
  };
  const Case cases[] = {
      {"14.025 MHz", {true, 14'025'000, RigMode::Cw}, "14025", 4},
      {"7.0305 MHz", {true, 7'030'500, RigMode::Cw}, " 7030", 3},
      // "3800" would read back as 1.8 MHz: the band's own text.
      {"3.8 MHz", {true, 3'800'000, RigMode::Voice}, " 3500", 2},
      {"29.6 MHz", {true, 29'600'000, RigMode::Voice}, "28000", 6},
      {"10.1 MHz, outside the bands", {true, 10'100'000, RigMode::Cw}, "14000", 4},
      {"a radio that does not answer", {false, 0, RigMode::Other}, "14000", 4},
  };
  for (const Case& c : cases) {
    Harness h;
    TurnVfo(h, c.radio);
    h.Wait(std::chrono::milliseconds(300)).Type("q2abc").Press(Key::Tab).Type("123").Press(Key::CtrlEnter);
    const OperatingRun run = RunWithRig(h);
    ASSERT_TRUE(Logged(run)) << c.name;
    const std::vector<std::string> lines = QsoLines(h.folder.ReadLines("Q1OWN.LOG"));
    ASSERT_EQ(lines.size(), 1u) << c.name;
    EXPECT_EQ(lines[0].substr(5, 5), c.frequency) << c.name;
    EXPECT_EQ(ParseQsoLine(lines[0]).band, c.band_read_back) << c.name;
    EXPECT_EQ(h.station().settings.Band, c.band_read_back) << c.name;
  }
}

TEST(RigFollow, StatusShowsRigQuestionWhileTheRadioDoesNotAnswer) {
  Harness h;
  TurnVfo(h, {true, 14'025'000, RigMode::Cw});
  h.Wait(std::chrono::milliseconds(300));
  TurnVfo(h, {false, 0, RigMode::Other});
  h.Wait(std::chrono::milliseconds(300)).Type("q2");
  RunWithRig(h);
  EXPECT_TRUE(TextAt(h.screen(), kStatusColumn, 1, "RIG?      ", LightRed, Black));
  EXPECT_EQ(h.station().settings.Band, 4) << "the band stays";
  EXPECT_EQ(h.station().entry.CallField, "Q2") << "typing goes on";
}

// The message editor's title takes row 1 from column 50 while it is open.
TEST(RigFollow, StatusComesBackAfterTheMessageEditor) {
  Harness h;
  TurnVfo(h, {true, 10'100'000, RigMode::Cw});
  h.Wait(std::chrono::milliseconds(300)).Press(Key::AltH).Press(Key::AltT).Press(Key::Esc);
  RunWithRig(h);
  EXPECT_FALSE(h.station().operating.HelpShown);
  EXPECT_EQ(StatusText(h.screen()), "10100 OUT ");
}

TEST(RigFollow, WithoutARigNothingIsTunedOrShown) {
  Harness h;
  TurnVfo(h, {true, 21'025'000, RigMode::Cw});
  h.Wait(std::chrono::milliseconds(300)).Press(Key::AltB);
  RunOperating(h);
  EXPECT_TRUE(h.fake.rig.tunings.empty());
  EXPECT_TRUE(BlankIn(h.screen(), kStatusColumn, 1, kStatusColumn + 9, 1));
  EXPECT_EQ(h.station().settings.Band, 5) << "Alt+B alone";
}

TEST(RigFollow, ProblemWithTheChoiceIsShownOnceUnderTheSetupLines) {
  Harness h;
  h.fake.rig.problem = "ZVKLOG_RIG \"x\": neither this nor that; going on without a rig";
  h.Press(Key::Enter);
  h.Run([](RunState& st) {
    st.startup.SetupRow = 10;
    SetUpRig(st);
    SetUpRig(st);
  });
  EXPECT_TRUE(h.fake.keyboard.Exhausted()) << "one key for the message, none for a second";
  EXPECT_TRUE(h.fake.rig.TakeProblem().empty());
}

}  // namespace
}  // namespace zvk::testing
