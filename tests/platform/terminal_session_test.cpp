#include "platform/term/terminal_session.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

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

// Runs `child` in a child process on the terminal's fd and returns how the
// child ended (waitpid's status). The child ends with 0 when `child`
// returns.
int StatusOfChild(int terminal_fd, const std::function<void(int)>& child) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    child(terminal_fd);
    _exit(0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  return status;
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

void StartAndRaise(int terminal_fd, int signal_number) {
  TerminalSession session(terminal_fd);
  session.Start();
  raise(signal_number);
  _exit(99);  // the signal did not end it
}

// The signal's default action before the session, as a program starts with
// (ncurses, started by another test of this process, may have put handlers
// of its own in).
void StartWithDefaultAndRaise(int terminal_fd, int signal_number) {
  signal(signal_number, SIG_DFL);
  StartAndRaise(terminal_fd, signal_number);
}

TEST(TerminalSession, EverySignalThatEndsTheProcessRestoresTheTerminalFirst) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  const termios before = ModesOf(terminal.terminal_fd());
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
                            SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX, SIGSEGV, SIGABRT, SIGTRAP, SIGSYS}) {
    SCOPED_TRACE(strsignal(signal_number));
    const int status = StatusOfChild(terminal.terminal_fd(), [=](int fd) { StartWithDefaultAndRaise(fd, signal_number); });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << HowItEnded(status);
    EXPECT_EQ(terminal.Output(), "\x1b[?1036h\x1b[>4;1m\x1b[?1036l\x1b[>4m");
    const termios after = ModesOf(terminal.terminal_fd());
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
}

TEST(TerminalSession, WritesIntoAClosedPipeOrPastTheSizeLimitFailInsteadOfEndingTheProcess) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  const int status = StatusOfChild(terminal.terminal_fd(), [](int fd) {
    // As a program starts (hamlib, used by another test of this process,
    // ignores SIGPIPE).
    signal(SIGPIPE, SIG_DFL);
    TerminalSession session(fd);
    session.Start();
    raise(SIGXFSZ);
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) _exit(98);
    close(pipe_fds[0]);
    if (write(pipe_fds[1], "x", 1) != -1 || errno != EPIPE) _exit(97);
    session.Restore();
    struct sigaction pipe_action {};
    sigaction(SIGPIPE, nullptr, &pipe_action);
    if (pipe_action.sa_handler != SIG_DFL) _exit(96);  // the action before the session is back
  });
  EXPECT_EQ(HowItEnded(status), "exit 0");
}

// A restore hook as a keying line registers it: async-signal-safe, it
// marks on the terminal the moment it ran.
void MarkIdle(void* context) {
  [[maybe_unused]] ssize_t n = write(*static_cast<int*>(context), "idle", 4);
}

TEST(TerminalSession, TheRestoreHookRunsOnceBeforeTheTerminalIsPutBack) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  struct Case {
    const char* way_out;
    std::function<void(TerminalSession&)> end;
    int status;
  } cases[] = {
      {"a signal", [](TerminalSession&) { raise(SIGTERM); }, SIGTERM},
      {"the ordinary restore", [](TerminalSession& session) { session.Restore(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way_out);
    const int status = StatusOfChild(terminal.terminal_fd(), [&](int fd) {
      signal(SIGTERM, SIG_DFL);
      TerminalSession session(fd);
      session.RunAtRestore(MarkIdle, &fd);
      session.Start();
      c.end(session);
      session.Restore();
    });
    if (c.status != 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.status) << HowItEnded(status);
    } else {
      EXPECT_EQ(HowItEnded(status), "exit 0");
    }
    EXPECT_EQ(terminal.Output(), "\x1b[?1036h\x1b[>4;1midle\x1b[?1036l\x1b[>4m");
  }
}

// The handler the session replaced: it finds the terminal restored.
void HandlerBeforeTheSession(int) {
  termios modes{};
  const bool restored = tcgetattr(STDIN_FILENO, &modes) == 0 && (modes.c_lflag & ICANON);
  _exit(restored ? 42 : 43);
}

TEST(TerminalSession, SignalsTakeTheActionsTheSessionReplacedOnceTheTerminalIsBack) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  const int chained = StatusOfChild(terminal.terminal_fd(), [](int fd) {
    dup2(fd, STDIN_FILENO);
    signal(SIGUSR1, HandlerBeforeTheSession);
    StartAndRaise(fd, SIGUSR1);
  });
  EXPECT_EQ(HowItEnded(chained), "exit 42") << "43: the handler ran before the terminal was restored";
  terminal.Output();

  // A signal ignored by whoever started the program (nohup) stays ignored.
  const int ignored = StatusOfChild(terminal.terminal_fd(), [](int fd) {
    signal(SIGHUP, SIG_IGN);
    TerminalSession session(fd);
    session.Start();
    raise(SIGHUP);
  });
  EXPECT_EQ(HowItEnded(ignored), "exit 0");
}

}  // namespace
}  // namespace zvk::platform::term
