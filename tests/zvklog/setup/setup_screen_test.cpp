// What the start-up screen shows after a message closes, after the
// operator goes back a dialog and when the first serial number is asked
// for: the banner's blue wherever nothing else belongs, and every summary
// line kept.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_picture.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::Picture;
using testing::Shows;
using testing::Steps;

// c the banner, w the summary lines, l labels and the list, B the list's
// cleared column, f the input fields, r the club's title.
const testing::ColourLegend kLegend{
    {'c', {screen::LightCyan, screen::Blue}}, {'w', {screen::White, screen::Blue}},
    {'l', {screen::LightGrey, screen::Blue}}, {'B', {screen::Blue, screen::Blue}},
    {'f', {screen::Black, screen::LightGrey}}, {'r', {screen::LightCyan, screen::Red}},
};

// A new user in an empty folder: past the messages that Texts.lst and
// DXCC.lst are missing, own call Q1OWN, past the note that its log is not
// found, no ZVK number, the first category.
const Steps kToName{Key::Enter, Key::Enter, testing::kStationListRead, "q1own", Key::Enter, Key::Enter, Key::Enter, Key::Enter};

Steps Then(Steps steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

struct ScreenCase {
  const char* name;
  Steps steps;
  Picture picture;
};

// The whole program runs the steps and waits for the next key with the picture on the screen.
void ExpectPicture(const ScreenCase& c) {
  SCOPED_TRACE(c.name);
  Harness h;
  h.Play(c.steps);
  ASSERT_TRUE(h.RunProgram().script_exhausted);
  EXPECT_TRUE(Shows(h.screen(), c.picture));
}

TEST(SetupScreen, TheMissingFileBoxesLeaveTheBannerAsItWas) {
  Harness h;
  h.Press(Key::Enter).Press(Key::Enter);  // past the missing Texts.lst, then DXCC.lst
  ASSERT_TRUE(h.RunProgram().script_exhausted) << "waits in the Station dialog";
  std::vector<std::string> banner(25, std::string(80, 'c'));
  banner[1] = "cccc" + std::string(32, 'r') + std::string(44, 'c');
  banner[3] = "ccccllllllllc" + std::string(14, 'f') + std::string(53, 'c');
  banner[19] = std::string(48, 'c') + std::string(31, 'l') + "w";
  banner[20] = banner[21] = std::string(48, 'c') + "l" + std::string(29, 'w') + "lw";
  banner[22] = banner[19];
  EXPECT_TRUE(Shows(h.screen(), {1, 1,
                                 {"",
                                  "     \"ZAVIKON CONTEST CLUB\" CONTEST",
                                  "",
                                  "    Station:",
                                  "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                  std::string(48, ' ') + "╔═════════════════════════════╕",
                                  std::string(48, ' ') + "║  GOOD LUCK IN THE CONTEST!  │",
                                  std::string(48, ' ') + "║ Logs to: zvklogs@example.org│",
                                  std::string(48, ' ') + "╙─────────────────────────────┘",
                                  "",
                                  std::string(57, ' ') + "zvklog contest logger  "},
                                 banner, kLegend}));
  // The rows above are cut where their text ends: the box's columns must be blank too.
  EXPECT_TRUE(testing::BlankIn(h.screen(), setup_layout::kMissingDxccBox.rect));
}

TEST(SetupScreen, GoingBackLeavesNoPatchesAndNoStrayLetters) {
  const ScreenCase cases[] = {
      {"Shift+Tab in Name: the Category dialog on the banner",
       Then(kToName, {Key::ShiftTab}),
       {1, 6,
        {"   Category:  SOAB-HP",
         "      ↑ ↓     SOAB-LP",
         "              SOAB-CW",
         "              SOAB-SSB                                          ",
         "              MOST                                              ",
         "              SWL                                               ",
         "              CHECK LOG                                         "},
        {"ccclllllllllBfffffffffffllllllllllllllllllllllllllllllllllllllll",
         "ccclllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll",
         "ccccccccccccclllllllllllcccccccccccccccccccccccccccccccccccccccc",
         "ccccccccccccclllllllllllcccccccccccccccccccccccccccccccccccccccc",
         "ccccccccccccclllllllllllcccccccccccccccccccccccccccccccccccccccc",
         "ccccccccccccclllllllllllcccccccccccccccccccccccccccccccccccccccc",
         "ccccccccccccclllllllllllcccccccccccccccccccccccccccccccccccccccc",
         "cccccccccccccBBBBBBBBBBBBBBccccccccccccccccccccccccccccccccccccc"},
        kLegend}},
      {"Shift+Tab in Address without an e-mail: the E-mail dialog alone",
       Then(kToName, {"Al", Key::Enter, Key::Enter, "Street 1", Key::ShiftTab}),
       {1, 7,
        {"       Name:  Al                        ",
         "     E-mail:                            ",
         "                                        ",
         "                                        ",
         "                                        "},
        {"cccllllwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "cccccllllllllfffffffffffffffffffffffffff",
         "cccccccccccccccccccccccccccccccccccccccc",
         "cccccccccccccccccccccccccccccccccccccccc",
         "cccccccccccccBBBBBBBBBBBBBBccccccccccccc"},
        kLegend}},
      {"and then an e-mail: its summary line alone, the address below it",
       Then(kToName, {"Al", Key::Enter, Key::Enter, "Street 1", Key::ShiftTab, "a@b.c", Key::Enter}),
       {1, 7,
        {"       Name:  Al                        ",
         "     E-Mail:  a@b.c                     ",
         "    Address:  Street 1                  "},
        {"cccllllwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "cccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "cccllllllllllfffffffffffffffffffffffffff"},
        kLegend}},
  };
  for (const auto& c : cases) ExpectPicture(c);
}

TEST(SetupScreen, TheFirstSerialIsAskedBelowTheLastSummaryLine) {
  const Steps to_logging = Then(kToName, {"Al", Key::Enter, Key::Enter, "Street 1", Key::Enter, Key::Enter});
  const ScreenCase cases[] = {
      {"OPERATING on COM1", Then(to_logging, {Key::Enter, Key::Enter}),
       {1, 9,
        {"    Logging:  OPERATING                 ",
         "    CW Port:  COM1                      ",
         "   Sent Nr:    001                      ",
         "                                        "},
        {"cccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "cccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "ccclllllllllllffffffffffllllllllllllllll",
         "cccwwwwwwwwwwwwwwwwwBBBBBBBccccccccccccc"},
        kLegend}},
      {"WRITELOG, which has no port", Then(to_logging, {Key::Down, Key::Enter}),
       {1, 9,
        {"    Logging:  WRITELOG                  ",
         "   Sent Nr:    001                      ",
         "                                        "},
        {"cccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
         "ccclllllllllllffffffffffllllllllllllllll",
         "cccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},
        kLegend}},
  };
  for (const auto& c : cases) ExpectPicture(c);
}

}  // namespace
}  // namespace zvk
