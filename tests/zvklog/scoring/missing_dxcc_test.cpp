// The message box for a missing DXCC.lst and its "?" alert.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::Harness;

// String i is expected at column 40 on row 5 + i, so the text covers rows 5 to 10.
const std::vector<std::string> kMessage{
    "  FILE \"DXCC.lst\" IS NOT FOUND", "     (needed for detecting",
    "   QSO points and multipliers",   "     in Zavikon the Contest)",
    "  OK ?     Any key to continue,", "           \"Alt+X\" to EXIT..."};

TEST(MissingDxccList, MessageInYellowOnBlackWaitsForAKey) {
  Harness h;
  // No key is scripted, so the run stops with script_exhausted once the load asks for one. The box
  // is then still on the screen for the checks below.
  auto result = h.Run([](RunState& st) { LoadDxccList(st); });
  ASSERT_TRUE(result.script_exhausted) << "waits for a key";
  for (std::size_t i = 0; i < kMessage.size(); ++i)
    EXPECT_TRUE(testing::TextAt(h.screen(), 40, 5 + static_cast<int>(i), kMessage[i]));
  EXPECT_TRUE(testing::ColoursIn(h.screen(), setup_layout::kMissingDxccBox));
  // The "?" alert sounded before the wait: six elements.
  ASSERT_GE(h.fake.speaker.events.size(), 12u);
  // Each element gives two events, tone on and tone off, so the first event is the start of the
  // first tone.
  EXPECT_EQ(h.fake.speaker.events[0].hertz, 540);
}

// Something under the name that is no file to read is said to be that,
// not to be missing; start-up goes on the same way.
TEST(MissingDxccList, AFolderOrAFifoIsNamedForWhatItIs) {
  // make puts something other than a regular file under the name, and must do so before the load
  // runs; first_line is the one row of the box that changes with it.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* first_line;
  };
  // Opening a FIFO for reading normally blocks until a writer comes, and there is none here, so
  // the load has to see what it is dealing with before it tries to read. ASSERT_EQ needs a
  // function returning void, which the lambda is.
  const Case cases[] = {
      {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, "  \"DXCC.lst\" IS A FOLDER"},
      {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "  \"DXCC.lst\" IS NOT A FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    c.make(h.folder / "DXCC.lst");
    auto result = h.Run([](RunState& st) { LoadDxccList(st); });
    ASSERT_TRUE(result.script_exhausted) << "waits for a key";
    // Columns 40 to 72 are 33 characters. The expected text is padded to that width, so anything
    // left behind a shorter line would show up as a difference.
    EXPECT_EQ(testing::RowText(h.screen(), 5, 40, 72), PadRight(c.first_line, 33));
    // Starts at 1 because the first row was checked above; the other rows are the same as for a
    // missing file.
    for (std::size_t i = 1; i < kMessage.size(); ++i)
      EXPECT_TRUE(testing::TextAt(h.screen(), 40, 5 + static_cast<int>(i), kMessage[i]));
    EXPECT_EQ(h.station().scoring.DxccList.size(), 6u) << "the built-in entries";
  }
}

struct KeyCase {
  const char* name;
  Key key;
  // True if the key ends the program instead of only closing the box.
  bool ends;
};

class MissingDxccKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MissingDxccKey, AltXEndsWithCodeZeroAnyOtherKeyGoesOn) {
  Harness h;
  // The key has to be scripted before Run, which plays it to the waiting load.
  h.Wait(500ms).Press(GetParam().key);
  auto result = h.Run([](RunState& st) { LoadDxccList(st); });
  // A load that asked for a second key would exhaust the script, so this also shows that one key
  // is enough.
  ASSERT_FALSE(result.script_exhausted);
  EXPECT_EQ(result.ended, GetParam().ends);
  // Ending clears the whole 80 by 25 screen. The checks after this block belong to a start-up that
  // goes on, hence the return.
  if (GetParam().ends) {
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(testing::BlankIn(h.screen(), 1, 1, 80, 25));
    EXPECT_TRUE(testing::ColoursIn(h.screen(), 1, 1, 80, 25, screen::LightGrey, screen::Black));
    return;
  }
  // The box goes; the banner's blue shows where it stood.
  const auto& banner = setup_layout::kBanner;
  EXPECT_TRUE(testing::ClearedAs(h.screen(), setup_layout::kMissingDxccBox.In(banner.background, banner.text)));
  // Start-up goes on with the built-in entries: every foreign call is in group 1.
  auto& st = h.station();
  EXPECT_EQ(st.scoring.DxccList.size(), 6u);
  for (const char* call : {"DL1ABC", "JA1ABC"}) {
    // Neither call can get '9' here, so the '1' below must come from this AnalyseCall and not be
    // left over from the call before.
    st.scoring.OtherPointsGroup = '9';
    AnalyseCall(st, call);
    EXPECT_EQ(st.scoring.OtherPointsGroup, '1') << call;
  }
}

// The letter X shows that Alt is needed to end the program, and AltQ that Alt with another key
// does not do it.
INSTANTIATE_TEST_SUITE_P(Keys, MissingDxccKey,
                         ::testing::Values(KeyCase{"AltX", Key::AltX, true},
                                           KeyCase{"Letter", Key::Char('X'), false},
                                           KeyCase{"Enter", Key::Enter, false},
                                           KeyCase{"Esc", Key::Esc, false},
                                           KeyCase{"OtherAltKey", Key::AltQ, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// unit_ms is 30 ms times the factor in percent, as whole milliseconds: 120 gives 36, and 57 gives
// 17.1, so 17.
struct AlertCase {
  const char* name;
  int calibration_factor;
  int unit_ms;
};

class QueryAlert : public ::testing::TestWithParam<AlertCase> {};

TEST_P(QueryAlert, SoundsQuestionMarkAt540HzOnTheSpeakerOnly) {
  Harness h;
  auto result = h.Run([](RunState& st) {
    st.settings.CalibrationFactor = GetParam().calibration_factor;
    // With false the alert does not wait for a key, so the empty script is not exhausted.
    SoundQueryAlert(st, false);
  });
  EXPECT_FALSE(result.ended);
  EXPECT_FALSE(result.script_exhausted) << "no key is read without waiting";
  // Tone on, tone off per element; each element is followed by one silent unit.
  const auto unit = std::chrono::milliseconds(GetParam().unit_ms);
  const auto& events = h.fake.speaker.events;
  // Lengths in units for the question mark in Morse code, two dots, two dashes, two dots: a dot is
  // 1 and a dash 3.
  const int elements[] = {1, 1, 3, 3, 1, 1};
  ASSERT_GE(events.size(), 12u);
  // Walks along the expected times. With a unit of 30 ms the tones start at 0, 60, 120, 240, 360
  // and 420 ms, and the last one stops at 450 ms.
  std::chrono::nanoseconds at{0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(events[2 * i].hertz, 540);
    EXPECT_EQ(events[2 * i].at, at) << "element " << i;
    at += elements[i] * unit;
    EXPECT_EQ(events[2 * i + 1].hertz, 0);
    EXPECT_EQ(events[2 * i + 1].at, at) << "element " << i;
    at += unit;
  }
  // No event at all on the key line passes as well, since the line has then not moved.
  for (const auto& event : h.fake.keying.events) EXPECT_EQ(event.state, platform::LineState::Idle) << "the key line stays idle";
}

INSTANTIATE_TEST_SUITE_P(Factors, QueryAlert,
                         ::testing::Values(AlertCase{"Default", 100, 30},
                                           AlertCase{"Calibrated120", 120, 36},
                                           AlertCase{"Calibrated57", 57, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvk
