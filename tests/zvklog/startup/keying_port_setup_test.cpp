// The keying port at the end of the setup: opened with its lines idle, and
// a port that cannot be opened reported until a key is pressed.
#include <string>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/cw/keying_port.h"

namespace zvk {
namespace {

using testing::BlankIn;
using testing::Harness;
using testing::TextAt;

TEST(KeyingPortSetUp, OpensTheChosenPortIdle) {
  for (int choice = 1; choice <= kPortNone; ++choice) {
    Harness h;
    auto result = h.Run([&](RunState& st) { SetUpKeyingPort(st, choice); });
    EXPECT_FALSE(result.script_exhausted) << choice;
    EXPECT_EQ(h.fake.keying.opened_choice, choice);
    EXPECT_EQ(h.fake.keying.state, platform::LineState::Idle) << choice;
  }
}

TEST(KeyingPortSetUp, APortThatCannotBeOpenedIsShownUntilAKey) {
  const std::string reason =
      "cannot open /dev/ttyS1 (COM2): Permission denied; add the user to the group dialout";
  const std::string long_reason(200, 'x');
  struct Case {
    const char* name;
    std::string message;
    std::string row1, row2;  // columns 4 to 77 of the message window
  } cases[] = {
      {"broken between words", reason, "cannot open /dev/ttyS1 (COM2): Permission denied; add the user to the",
       "group dialout"},
      {"a reason longer than two rows is cut", long_reason, long_reason.substr(0, 74),
       long_reason.substr(0, 71) + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.fake.keying.open_error = c.message;
    auto run = [&](RunState& st) {
      st.startup.SetupRow = 13;
      st.screen().GotoXY(1, 13);
      st.screen().Write("setup line");
      SetUpKeyingPort(st, 2);
    };
    // Waiting for the key: the message below the setup lines.
    auto waiting = h.Run(run);
    EXPECT_TRUE(waiting.script_exhausted);
    const auto& s = h.screen();
    EXPECT_TRUE(TextAt(s, 1, 13, "setup line"));
    EXPECT_EQ(testing::RowText(s, 14, 4, 77), PadRight(c.row1, 74));
    EXPECT_EQ(testing::RowText(s, 15, 4, 77), PadRight(c.row2, 74));
    EXPECT_TRUE(testing::ColoursIn(s, 4, 14, 77, 16, screen::Yellow, screen::Black));
    EXPECT_TRUE(TextAt(s, 4, 16, "Any key to continue...", screen::Yellow, screen::Black));

    // A key clears the message and the start-up goes on.
    h.Press(Key::Esc);
    auto after_key = h.Run(run);
    EXPECT_FALSE(after_key.script_exhausted);
    EXPECT_FALSE(after_key.ended);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
    EXPECT_TRUE(BlankIn(h.screen(), 1, 14, 80, 16));
  }
}

}  // namespace
}  // namespace zvk
