#include "platform/term/terminal_keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "common/exits.h"

namespace zvk::platform::term {
namespace {

using std::chrono::milliseconds;

// A pipe made before the members that use it.
struct Pipe {
  explicit Pipe(int flags) { EXPECT_EQ(pipe2(fd, O_CLOEXEC | flags), 0); }
  ~Pipe() {
    for (int f : fd)
      if (f >= 0) close(f);
  }
  int fd[2] = {-1, -1};
};

// The keyboard reading from a pipe instead of a terminal.
struct PipeKeyboard {
  void Type(std::string_view bytes) { ASSERT_EQ(write(keys.fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void CloseInput() {
    close(keys.fd[1]);
    keys.fd[1] = -1;
  }

  Pipe keys{0};
  Pipe resize{O_NONBLOCK};
  int resizes = 0;
  std::vector<LatchedModifier> latches;
  TerminalKeyboard keyboard{keys.fd[0], resize.fd[0], [this] { ++resizes; },
                            [this](LatchedModifier m) { latches.push_back(m); }};
};

TEST(TerminalKeyboard, ReadsKeysAsTheyArrive) {
  PipeKeyboard k;
  EXPECT_FALSE(k.keyboard.KeyPressed());
  k.Type("a\x1bOP");
  EXPECT_TRUE(k.keyboard.KeyPressed());
  EXPECT_TRUE(k.keyboard.KeyPressed()) << "asking again keeps the key";
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Char('a'));
  EXPECT_EQ(k.keyboard.ReadKey(), Key::F1);
  EXPECT_FALSE(k.keyboard.KeyPressed());
}

TEST(TerminalKeyboard, WaitForKeyGivesUpAtTheDeadline) {
  PipeKeyboard k;
  const MonoTime deadline = MonoClock::now() + milliseconds(30);
  EXPECT_FALSE(k.keyboard.WaitForKey(deadline));
  EXPECT_GE(MonoClock::now(), deadline);
  EXPECT_FALSE(k.keyboard.WaitForKey(MonoClock::now() - milliseconds(5))) << "a past deadline returns at once";
  k.Type("x");
  EXPECT_TRUE(k.keyboard.WaitForKey(MonoClock::now() + milliseconds(1000)));
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Char('x'));
}

TEST(TerminalKeyboard, LoneEscArrivesAfterTheGap) {
  PipeKeyboard k;
  k.Type("\x1b");
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Esc);
}

TEST(TerminalKeyboard, ReportsTheLatchAndResizes) {
  PipeKeyboard k;
  k.Type("\x06\x06");
  EXPECT_FALSE(k.keyboard.KeyPressed());
  ASSERT_EQ(write(k.resize.fd[1], "w", 1), 1);
  k.Type("\x1b[21~");
  EXPECT_EQ(k.keyboard.ReadKey(), Key::CtrlF10);
  EXPECT_EQ(k.latches, (std::vector<LatchedModifier>{LatchedModifier::Ctrl, LatchedModifier::None}));
  EXPECT_FALSE(k.keyboard.KeyPressed());
  EXPECT_EQ(k.resizes, 1);
}

TEST(TerminalKeyboard, ATerminalThatGoesAwayIsAnIoError) {
  PipeKeyboard k;
  k.Type("q");
  k.CloseInput();
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Char('q'));
  try {
    k.keyboard.ReadKey();
    FAIL() << "no error";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Report(), "cannot read the terminal: Input/output error");
  }
}

}  // namespace
}  // namespace zvk::platform::term
