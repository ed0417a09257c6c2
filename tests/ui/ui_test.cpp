#include "ui/ui.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"

namespace zvk::ui {
namespace {

TEST(Ui, BeepSoundsForItsDuration) {
  zvk::testing::Harness h;
  Ui ui(h.fake.platform);
  Beep(ui, 880, std::chrono::milliseconds(100));
  ASSERT_EQ(h.fake.speaker.events.size(), 2u);
  EXPECT_EQ(h.fake.speaker.events[0].hertz, 880);
  EXPECT_EQ(h.fake.speaker.events[1].hertz, 0);
  EXPECT_EQ(h.fake.speaker.events[1].at - h.fake.speaker.events[0].at, std::chrono::milliseconds(100));
}

using namespace std::chrono_literals;

// Keeps the counter text that every present showed.
class CounterConsole : public platform::Console {
 public:
  void Present(const screen::TextScreen& s) override { shown.push_back(s.RowText(1, 1, 5)); }
  std::vector<std::string> shown;
};

struct UiOnFake {
  zvk::testing::TempFolder folder;
  platform::fake::FakePlatform fake{folder.path()};
  CounterConsole console;
  platform::Platform platform{console,          fake.keyboard, fake.clock,
                              fake.speaker,     fake.keying,   fake.transmitter,
                              fake.random,      fake.rig,      fake.platform.available_memory,
                              folder.path()};
  Ui ui{platform};

  // One step of long work: a new counter on the screen, a millisecond, a poll for a key.
  void Step(int n) {
    ui.screen.GotoXY(1, 1);
    ui.screen.Write(ZeroPad(n, 5));
    fake.clock.Advance(1ms);
    KeyPressed(ui);
  }
};

TEST(Present, PollsDuringLongWorkPresentAboutThirtyTimesASecond) {
  UiOnFake u;
  for (int n = 1; n <= 1000; ++n) u.Step(n);
  EXPECT_GE(u.console.shown.size(), 25u);
  EXPECT_LE(u.console.shown.size(), 31u);
  EXPECT_EQ(u.console.shown.front(), "00001") << "the first poll shows the work at once";
}

// Whatever comes after the work, the screen is shown as the work left it
// before the program waits.
TEST(Present, AWaitAfterTheWorkShowsItsLastStateAtOnce) {
  struct Case {
    const char* name;
    void (*wait)(UiOnFake&);
  } cases[] = {
      {"ReadKey", [](UiOnFake& u) { ReadKey(u.ui); }},
      {"ReadKeyUntil", [](UiOnFake& u) { ReadKeyUntil(u.ui, u.fake.clock.Now() + 1s); }},
      {"Delay", [](UiOnFake& u) { Delay(u.ui, 40ms); }},
  };
  for (const Case& c : cases) {
    UiOnFake u;
    u.fake.keyboard.Type("x");
    for (int n = 1; n <= 50; ++n) u.Step(n);
    ASSERT_NE(u.console.shown.back(), "00050") << c.name << ": the last step came too soon after a present";
    c.wait(u);
    EXPECT_EQ(u.console.shown.back(), "00050") << c.name;
  }
}

}  // namespace
}  // namespace zvk::ui
