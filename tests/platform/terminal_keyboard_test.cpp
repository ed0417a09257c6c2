#include "platform/term/terminal_keyboard.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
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
  bool screen_shown = true;
  int refused = 0;
  TerminalKeyboard keyboard{keys.fd[0], resize.fd[0],
                            {.resized = [this] { ++resizes; },
                             .show_latch = [this](LatchedModifier m) { latches.push_back(m); },
                             .screen_shown = [this] { return screen_shown; },
                             .refused = [this] { ++refused; }}};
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

// The rig's wake fd ends only the wait that asks for it: the other waits
// (while sending, in the AUTO-CQ pause) run to their deadline or key.
TEST(TerminalKeyboard, RigChangeEndsOnlyTheWaitThatWakesForIt) {
  PipeKeyboard k;
  Pipe rig{O_NONBLOCK};
  k.keyboard.WatchRig(rig.fd[0]);
  ASSERT_EQ(write(rig.fd[1], "x", 1), 1);
  const MonoTime start = MonoClock::now();
  EXPECT_FALSE(k.keyboard.WaitForKeyOrRig(start + std::chrono::seconds(10)));
  EXPECT_LT(MonoClock::now() - start, std::chrono::seconds(5)) << "woken by the rig, not by the deadline";
  EXPECT_FALSE(k.keyboard.WaitForKey(MonoClock::now() + milliseconds(30)));
  EXPECT_GE(MonoClock::now() - start, milliseconds(30)) << "a plain wait ignores the rig";
  // A key already taken in comes first.
  k.Type("a");
  EXPECT_TRUE(k.keyboard.WaitForKey(MonoClock::now() + std::chrono::seconds(10)));
  EXPECT_TRUE(k.keyboard.WaitForKeyOrRig(MonoClock::now() + std::chrono::seconds(10)));
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Char('a'));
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

TEST(TerminalKeyboard, KeysTypedWhileTheScreenCannotBeShownAreDroppedButEsc) {
  PipeKeyboard k;
  k.screen_shown = false;
  k.Type("Q2\r\x1bOP\x1b");
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Esc) << "it stops sending";
  EXPECT_EQ(k.refused, 4);
  k.Type("x");
  EXPECT_FALSE(k.keyboard.WaitForKey(MonoClock::now() + milliseconds(50)));
  EXPECT_EQ(k.refused, 5);
  k.screen_shown = true;
  k.Type("y");
  EXPECT_EQ(k.keyboard.ReadKey(), Key::Char('y'));
  EXPECT_EQ(k.refused, 5);
}

// The program handling keys slowly (a QSO synced to disk) while the
// operator types far ahead.
void BeBusy() { std::this_thread::sleep_for(milliseconds(100)); }

// The next key, or nothing when none comes within a second (a key lost).
std::optional<Key> NextKey(TerminalKeyboard& keyboard) {
  if (!keyboard.WaitForKey(MonoClock::now() + milliseconds(1000))) return std::nullopt;
  return keyboard.ReadKey();
}

TEST(TerminalKeyboard, KeysTypedFarAheadWhileTheProgramIsBusyDecodeAsSent) {
  // Letters, with F12 and Ctrl+Enter (a ten-byte sequence) across every
  // 4 KB boundary: a terminal hands on its input in reads of about that
  // size, the later ones only as the earlier are taken. After each Enter
  // the program is busy.
  std::string burst;
  std::vector<Key> sent;
  const auto add = [&](std::string_view bytes, Key key) {
    burst += bytes;
    sent.push_back(key);
  };
  const auto fill_to = [&](std::size_t end) {
    while (burst.size() < end) {
      const char letter = static_cast<char>('a' + burst.size() % 26);
      if (burst.size() % 1000 == 999) add("\r", Key::Enter);
      else add(std::string(1, letter), Key::Char(static_cast<std::uint8_t>(letter)));
    }
  };
  fill_to(4096 - 2);
  add("\x1b[24~", Key::F12);
  fill_to(2 * 4096 - 4);
  add("\x1b[27;5;13~", Key::CtrlEnter);
  fill_to(3 * 4096 - 1);
  add("\x1b[24~", Key::F12);
  fill_to(3 * 4096 + 100);
  PipeKeyboard k;
  k.Type(burst);
  std::vector<Key> received;
  while (received.size() < sent.size()) {
    const std::optional<Key> key = NextKey(k.keyboard);
    if (!key) break;
    received.push_back(*key);
    if (key == Key::Enter) BeBusy();
  }
  EXPECT_EQ(received, sent);
  EXPECT_FALSE(k.keyboard.KeyPressed());
}

TEST(TerminalKeyboard, EscAndALetterTypedLaterWhileTheProgramIsBusyAreTwoKeys) {
  PipeKeyboard k;
  k.Type("\x1b");
  BeBusy();
  k.Type("a");
  BeBusy();
  EXPECT_EQ(NextKey(k.keyboard), Key::Esc);
  EXPECT_EQ(NextKey(k.keyboard), Key::Char('a'));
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
