// The real keying line of the real binary: through the ioctl shim (these
// machines have no ports) the serial and parallel lines are seen cleared at
// once after opening and idle on the way out, signals included; without it,
// a device that is no port, or is forbidden, gets its message and remedy.
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/keying_shim.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "platform/linux/real_time_thread.h"
#include "support/morse_decode.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr long kDtrAndRts = TIOCM_DTR | TIOCM_RTS;

// Whether a thread may run as the transmitter's does, on SCHED_FIFO (root,
// or an rtprio limit). Without it its edges are only as punctual as the
// machine's load lets them be.
bool RealTimePriorityGranted() {
  bool granted = false;
  std::thread([&] {
    sched_param param{};
    param.sched_priority = platform::posix::kTransmitterPriority;
    granted = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
  }).join();
  return granted;
}

// Keyboard sending (Alt+K) of the typed text at 28 WpM, read back from the
// ioctls: the text, every edge on the ideal schedule (where the keying
// thread gets real-time priority), and the line idle after Esc.
TEST(KeyingLineEndToEnd, KeyboardSendingKeysTheTextOnTheIdealSchedule) {
  const bool real_time = RealTimePriorityGranted();
  struct Case {
    int choice;
    const char* variable;
  } cases[] = {{1, "ZVKLOG_COM1"}, {5, "ZVKLOG_LPT1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    TempFolder folder;
    PrepareWithPort(folder, c.choice);
    folder.Write("port", "");
    TmuxSession tmux(folder.path(), ShimmedCommand(folder, c.variable));
    StartToOperating(tmux);
    if (HasFatalFailure()) return;
    // PARIS at 28 WpM: 43 units of 42.9 ms, under 2 s.
    const auto unit = std::chrono::nanoseconds(1'200'000'000 / 28);
    SendByKeyboard(tmux, folder / "ioctls", "paris", unit);
    if (HasFatalFailure()) return;
    Quit(tmux);
    const auto line = LineOf(ReadIoctls(folder / "ioctls"));
    // PTT stays on after the text until Esc: a word gap at the end.
    EXPECT_EQ(KeyedMessages(line, unit), std::vector<std::string>{"PARIS "});
    if (real_time) {
      EXPECT_LT(WorstEdgeOffScheduleMs(line, unit), 1.0);
    }
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back().state, platform::LineState::Idle);
  }
  if (!real_time)
    GTEST_SKIP() << "the edges' schedule is not held to 1 ms: no real-time priority here (needs root or "
                    "an rtprio limit); the text and the idle line were checked";
}

// F9, and F5, F3 and F6 pressed while it goes out: RTS (PTT) rises once and
// stays on through the four messages, each queued one after a word gap with
// no second PTT delay (300 ms here, so that a late wake-up of a loaded
// machine is not taken for it), and drops once, after the last.
TEST(KeyingLineEndToEnd, QueuedMessagesKeepPttOnBetweenThem) {
  TempFolder folder;
  PrepareWithPort(folder, 1);
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41112", "003", "T1914300120"});
  folder.WriteLines("Texts.lst", {"F1:  CQ", "F2:  5NN", "F3:  AGN", "F4:  DE $", "F5:  NR?", "F6:  QRL?",
                                  "F7:", "F8:", "F9:  CQ $ TEST"});
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1"));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"F9", "F5", "F3", "F6"});
  const auto unit = std::chrono::nanoseconds(1'200'000'000 / 28);
  // Waits for the line to drop after keying: the end of the whole transmission.
  ASSERT_TRUE(WaitForIoctls(folder / "ioctls", [](const std::vector<Ioctl>& calls) {
    const auto held = LineOf(calls);
    return !held.empty() && held.back().state == platform::LineState::Idle;
  }, 30s)) << tmux.Capture();
  const std::vector<LineSpan> line = LineOf(ReadIoctls(folder / "ioctls"));
  Quit(tmux);
  EXPECT_EQ(KeyedMessages(line, unit), std::vector<std::string>{"CQ RA3ABC TEST NR? AGN QRL?"});
  ASSERT_GE(line.size(), 3u);
  EXPECT_EQ(line.front().state, platform::LineState::Ptt);
  // PTT rises at the instant it is asked for, so the transmitter sets it a
  // moment after that instant; the first key-down is on its own instant.
  EXPECT_GE(line.front().length, 299ms) << "the PTT delay before the first";
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    EXPECT_NE(line[i].state, platform::LineState::Idle) << "RTS dropped at " << i;
    if (line[i].state == platform::LineState::Ptt) {
      EXPECT_LT(line[i].length, 5 * unit + 100ms) << "a PTT delay again at " << i;
    }
  }
}

// Serial: DTR and RTS cleared by the first call after opening, never raised
// while nothing is sent, and cleared again on every way out.
TEST(KeyingLineEndToEnd, SerialLinesAreClearedAtOpeningAndOnEveryWayOut) {
  constexpr int kAltX = -1;  // the quit question asked by Alt+X instead of Alt+Q
  for (int signal_number : {0, kAltX, SIGTERM, SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(signal_number == 0 ? "Alt+Q" : signal_number == kAltX ? "Alt+X" : strsignal(signal_number));
    TempFolder folder;
    PrepareWithPort(folder, 1);
    folder.Write("port", "");
    TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1"));
    StartToOperating(tmux);
    if (HasFatalFailure()) return;
    if (signal_number == 0) {
      Quit(tmux);
    } else if (signal_number == kAltX) {
      tmux.SendKeys({"M-x"});
      ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
      tmux.SendKeys({"y"});
      EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0));
    } else {
      ASSERT_EQ(kill(tmux.ProcessId(), signal_number), 0);
      EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(128 + signal_number));
    }
    const auto calls = ReadIoctls(folder / "ioctls");
    ASSERT_FALSE(calls.empty()) << tmux.CapturedAfterExit();
    EXPECT_EQ(calls.front().request + " " + std::to_string(calls.front().value),
              "TIOCMBIC " + std::to_string(kDtrAndRts));
    EXPECT_EQ(calls.back().request + " " + std::to_string(calls.back().value),
              "TIOCMBIC " + std::to_string(kDtrAndRts))
        << Requests(calls);
    for (const auto& c : calls) EXPECT_NE(c.request, "TIOCMBIS") << "nothing keyed";
  }
}

// A device that fails while keying (EIO, a USB adapter pulled out): the
// message ends with a notice, nothing is set on the line after the
// failure, and the program goes on and ends normally.
TEST(KeyingLineEndToEnd, DeviceFailingWhileKeyingEndsTheSendingWithANotice) {
  TempFolder folder;
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  // Clearing at opening, PTT, key down: the key-up fails.
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1", "ZVK_IOCTL_FAIL_FROM=4"));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"M-k"});
  ASSERT_TRUE(tmux.WaitForText("KeyBoard:", kScreenTimeout)) << tmux.Capture();
  tmux.SendLiteral("tt");
  EXPECT_TRUE(tmux.WaitForText("keying stopped", kScreenTimeout)) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Input/output er"), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("FuncKeys:", kScreenTimeout)) << tmux.Capture();
  Quit(tmux);
  const auto calls = ReadIoctls(folder / "ioctls");
  ASSERT_GE(calls.size(), 4u) << Requests(calls);
  EXPECT_EQ(Requests(std::vector<Ioctl>(calls.begin(), calls.begin() + 4)),
            "TIOCMBIC 6\nTIOCMBIS 4\nTIOCMBIS 2\nFAILED 0\n");
  for (const auto& c : calls) {
    if (c.at_ns > calls[3].at_ns) {
      EXPECT_EQ(c.request, "FAILED") << "nothing set after the failure";
    }
  }
}

// Parallel: claimed, the control register read once, the idle value written
// with its upper bits kept (B + 8: the shim answers B = E0h), and released.
TEST(KeyingLineEndToEnd, ParallelPortIsClaimedSetIdleAndReleased) {
  TempFolder folder;
  PrepareWithPort(folder, 5);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(), ShimmedCommand(folder, "ZVKLOG_LPT1"));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  Quit(tmux);
  EXPECT_EQ(Requests(ReadIoctls(folder / "ioctls")),
            "PPCLAIM 0\nPPRCONTROL 224\nPPWCONTROL 232\nPPWCONTROL 232\nPPRELEASE 0\n");
}

// Without the shim: the device's message with the reason and the remedy,
// then the operating screen with the side tone alone.
void ExpectPortMessage(TmuxSession& tmux, const char* message) {
  TakeSetupAndSerial(tmux);
  ASSERT_TRUE(tmux.WaitForText("Any key to continue", kScreenTimeout)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(message, kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  WaitForOperatingScreen(tmux);
  Quit(tmux);
}

TEST(KeyingLineEndToEnd, DeviceThatIsNoPortOrIsMissingIsNamedWithTheRemedy) {
  struct Case {
    const char* what;
    int choice;
    const char* variable;
    bool pty;
    const char* message;
  } cases[] = {
      {"a regular file as COM1", 1, "ZVKLOG_COM1", false, "COM1 port: not a serial port."},
      {"a pty as COM1", 1, "ZVKLOG_COM1", true, "COM1 port: not a serial port."},
      {"a regular file as LPT1", 5, "ZVKLOG_LPT1", false, "LPT1 port: not a parallel port."},
      {"no device at all", 5, "ZVKLOG_LPT1", false, "LPT1 port: no such device. Load the ppdev module"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    PrepareWithPort(folder, c.choice);
    int master = -1, slave = -1;
    if (c.pty) {
      char name[256];
      ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
      std::filesystem::create_symlink(name, folder / "port");
    } else if (std::string(c.message).find("no such device") == std::string::npos) {
      folder.Write("port", "");
    }
    TmuxSession tmux(folder.path(), "env " + std::string(c.variable) + "=port " + Quoted(ZVKLOG_BINARY));
    ExpectPortMessage(tmux, c.message);
    if (master >= 0) close(master), close(slave);
  }
}

// A device that another user owns: only root can make one and run the
// program as a user without rights to it (nobody), so elsewhere this is
// skipped. Nobody may not reach the build folder (a clone under /root), so
// it runs a copy of the binary in the station folder.
TEST(KeyingLineEndToEnd, DeviceForbiddenToTheUserIsNamedWithTheGroupToJoin) {
  constexpr const char* kAsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the program as another user";
  if (std::system((std::string(kAsNobody) + "true").c_str()) != 0)
    GTEST_SKIP() << "setpriv cannot switch to uid 65534 here";
  TempFolder folder;
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  std::filesystem::copy_file(ZVKLOG_BINARY, folder / "zvklog");
  chmod(folder.path().c_str(), 0777);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const auto name = entry.path().filename();
    chmod(entry.path().c_str(), name == "port" ? 0600 : name == "zvklog" ? 0755 : 0666);
  }
  TmuxSession tmux(folder.path(), kAsNobody + std::string("env ZVKLOG_COM1=port ") + Quoted((folder / "zvklog").c_str()));
  ExpectPortMessage(tmux, "COM1 port: permission denied. Add your user to the group dialout");
}

}  // namespace
}  // namespace zvk::e2e
