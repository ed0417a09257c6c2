#include "platform/term/terminal_session.h"

#include <gtest/gtest.h>

#include "platform/pseudo_terminal.h"

namespace zvk::platform::term {
namespace {

termios ModesOf(int fd) {
  termios modes{};
  EXPECT_EQ(tcgetattr(fd, &modes), 0);
  return modes;
}

TEST(TerminalSession, RawInputAndKeyModesAreAskedForAndUndone) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  const termios before = ModesOf(terminal.terminal_fd());
  {
    TerminalSession session(terminal.terminal_fd());
    session.Start();
    EXPECT_EQ(terminal.Output(), "\x1b[?1036h\x1b[>4;1m");
    const termios raw = ModesOf(terminal.terminal_fd());
    // Ctrl+C, Ctrl+S, Ctrl+Y, Ctrl+J and Enter reach the program as bytes.
    EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    session.Restore();
    EXPECT_EQ(terminal.Output(), "\x1b[?1036l\x1b[>4m");
    const termios after = ModesOf(terminal.terminal_fd());
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    session.Restore();
    EXPECT_EQ(terminal.Output(), "") << "a second restore sends nothing";
  }
  EXPECT_EQ(terminal.Output(), "") << "nor does the end of the session";
}

TEST(TerminalSession, NotStartedSessionSendsNothing) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  { TerminalSession session(terminal.terminal_fd()); }
  EXPECT_EQ(terminal.Output(), "");
}

}  // namespace
}  // namespace zvk::platform::term
