// The keying line of the real binary when things go wrong, seen through the
// ioctl shim: a port that fails for a moment keys again, with "KEY?" on the
// screen meanwhile; and whatever ends zvklog leaves the transmitter unkeyed:
// the serial port drops its lines on the last close, a guardian idles the
// parallel port after SIGKILL, and a crash on a used-up stack still runs the
// restore.
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/keying_shim.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using testing::TempFolder;

// 28 WpM, the speed of the prepared folder.
constexpr std::chrono::nanoseconds kUnit(1'200'000'000 / 28);
constexpr long kParallelIdle = 0xE8, kParallelKeyDown = 0xE5;

std::string Call(const Ioctl& c) { return c.request + " " + std::to_string(c.value); }

// The F3 message of the prepared folder, "TU", keyed whole after the line is back.
bool SecondMessageKeyed(const std::vector<Ioctl>& calls) {
  const auto line = LineOf(calls);
  return !line.empty() && line.back().state == platform::LineState::Idle && KeyedMessages(line, kUnit).size() == 2;
}

// The key-up of the T and the idling after it fail, then the
// device answers again: it is tried at the next message, or by the idle
// wait a few seconds later, and keys the whole message.
TEST(KeyingLineLost, KeysAgainAfterATransientFailureWithTheMarkMeanwhile) {
  struct Case {
    const char* what;
    bool wait_for_the_port;
  } cases[] = {{"tried at the next message", false}, {"tried while the operator waits", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    PrepareWithPort(folder, 1);
    folder.Write("port", "");
    // Clearing at opening, PTT, key down: the key-up and the idling fail.
    TmuxSession tmux(folder.path(),
                     ShimmedCommand(folder, "ZVKLOG_COM1", "ZVK_IOCTL_FAIL_FROM=4 ZVK_IOCTL_FAIL_COUNT=2"));
    StartToOperating(tmux);
    if (HasFatalFailure()) return;
    EXPECT_EQ(tmux.Capture().find("KEY?"), std::string::npos);
    tmux.SendKeys({"F3"});
    ASSERT_TRUE(tmux.WaitForText("keying stopped", kScreenTimeout)) << tmux.Capture();
    ASSERT_TRUE(tmux.WaitForText("KEY?", kScreenTimeout)) << tmux.Capture();
    if (c.wait_for_the_port) {
      EXPECT_TRUE(tmux.WaitForTextGone("KEY?", kScreenTimeout)) << tmux.Capture();
    }
    tmux.SendKeys({"F3"});
    EXPECT_TRUE(tmux.WaitForTextGone("KEY?", kScreenTimeout)) << tmux.Capture();
    EXPECT_TRUE(WaitForIoctls(folder / "ioctls", SecondMessageKeyed, kScreenTimeout))
        << Requests(ReadIoctls(folder / "ioctls"));
    Quit(tmux);
    const auto calls = ReadIoctls(folder / "ioctls");
    const auto messages = KeyedMessages(LineOf(calls), kUnit);
    ASSERT_EQ(messages.size(), 2u) << Requests(calls);
    EXPECT_EQ(messages[1], "TU");
    EXPECT_EQ(Call(calls.back()), "TIOCMBIC " + std::to_string(TIOCM_DTR | TIOCM_RTS));
  }
}

// HUPCL is set on the serial port (a pty here, its modem-control calls
// through the shim), so the kernel drops DTR and RTS when the last
// descriptor closes, whatever ended the process.
TEST(KeyingLineEndToEnd, SerialPortDropsItsLinesOnTheLastClose) {
  TempFolder folder;
  PrepareWithPort(folder, 1);
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  termios modes{};
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  modes.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &modes), 0);
  std::filesystem::create_symlink(name, folder / "port");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1"));
  StartToOperating(tmux);
  ASSERT_EQ(tcgetattr(slave, &modes), 0);
  EXPECT_TRUE(modes.c_cflag & HUPCL);
  Quit(tmux);
  close(master);
  close(slave);
}

// SIGKILL while keyboard sending keys the parallel port: no handler runs,
// and the port keeps its register; the guardian writes the idle value and
// releases the port once zvklog is gone.
TEST(KeyingLineEndToEnd, GuardianIdlesTheParallelPortWhenZvklogIsKilled) {
  TempFolder folder;
  PrepareWithPort(folder, 5);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_LPT1"));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"M-k"});
  ASSERT_TRUE(tmux.WaitForText("KeyBoard:", kScreenTimeout)) << tmux.Capture();
  tmux.SendLiteral("paris");
  const auto file = folder / "ioctls";
  ASSERT_TRUE(WaitForIoctls(
      file, [](const auto& calls) { return !calls.empty() && Call(calls.back()) == "PPWCONTROL " + std::to_string(kParallelKeyDown); },
      kScreenTimeout))
      << Requests(ReadIoctls(file));
  ASSERT_EQ(kill(tmux.ProcessId(), SIGKILL), 0);
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(128 + SIGKILL));
  const std::string idle_and_release = "PPWCONTROL " + std::to_string(kParallelIdle) + "\nPPRELEASE 0\n";
  EXPECT_TRUE(WaitForIoctls(
      file,
      [&](const auto& calls) {
        return calls.size() >= 2 && Requests({calls.end() - 2, calls.end()}) == idle_and_release;
      },
      kScreenTimeout))
      << Requests(ReadIoctls(file));
}

// A crash that leaves its thread no stack (a runaway recursion here) on the
// transmitter's thread while it keys, or on the program thread while PTT is
// on: the restore runs on the thread's alternate signal stack, the line
// goes idle and the terminal comes back.
TEST(KeyingLineEndToEnd, CrashOnAUsedUpStackStillIdlesTheLine) {
  struct Case {
    const char* what;
    const char* where;  // ZVK_SMASH_STACK
    const char* typed;
  } cases[] = {{"the transmitter's thread, at the key-down", "keying", "t"},
               {"the program thread, waiting for a key with PTT on", "main", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    PrepareWithPort(folder, 1);
    folder.Write("port", "");
    TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1",
                                                   std::string("ZVKLOG_AUDIO=none ZVK_SMASH_STACK=") + c.where));
    StartToOperating(tmux);
    if (HasFatalFailure()) return;
    tmux.SendKeys({"M-k"});
    if (*c.typed) {
      ASSERT_TRUE(tmux.WaitForText("KeyBoard:", kScreenTimeout)) << tmux.Capture();
      tmux.SendLiteral(c.typed);
    }
    EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(128 + SIGSEGV)) << tmux.Capture();
    const auto calls = ReadIoctls(folder / "ioctls");
    EXPECT_NE(Requests(calls).find("TIOCMBIS " + std::to_string(TIOCM_RTS)), std::string::npos)
        << "PTT was on: " << Requests(calls);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(Call(calls.back()), "TIOCMBIC " + std::to_string(TIOCM_DTR | TIOCM_RTS)) << Requests(calls);
    ExpectTerminalRestored(tmux);
  }
}

}  // namespace
}  // namespace zvk::e2e
