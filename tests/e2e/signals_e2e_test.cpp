// The real zvklog in tmux, ended by signals and by the file size limit
// while it logs a stream of QSOs: the terminal comes back as the shell had
// it, and the log holds whole lines only, every QSO in order.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::TempFolder;

constexpr int kStreamQsos = 200;

// Starts zvklog (through `command`) on the prepared folder and types the
// stream once the operating screen is up.
void StartAndTypeTheStream(TmuxSession& tmux) {
  TakePreviousSetup(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  WaitForOperatingScreen(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  tmux.SendKeys(KeysOfQsos(1, kStreamQsos));
}

// Waits until the log holds `count` QSO lines (the program is logging).
void WaitForQsos(const TempFolder& folder, std::size_t count) {
  const auto end = Clock::now() + kScreenTimeout;
  while (ReadLog(folder, "RA3ABC.LOG").qsos.size() < count) {
    ASSERT_LT(Clock::now(), end) << "no " << count << " QSOs logged";
    std::this_thread::sleep_for(1ms);
  }
}

// The log holds whole lines: its header, then the QSO of the prepared log
// and the stream in order up to where the program ended. The number of the
// stream's QSOs it holds.
int ExpectWholeLog(const TempFolder& folder) {
  const LogContents log = ReadLog(folder, "RA3ABC.LOG");
  EXPECT_EQ(log.faults, std::vector<std::string>{});
  EXPECT_EQ(log.header, testing::kNewUserHeader);
  const int stored = std::clamp(static_cast<int>(log.qsos.size()) - 1, 0, kStreamQsos);
  EXPECT_EQ(CallsIn(log.qsos), ExpectedCalls(stored)) << "the log holds:\n" << Listing(log.qsos);
  return stored;
}

TEST(ZvklogEndedBySignal, RestoresTheTerminalAndKeepsTheLogWhole) {
  for (int signal_number : {SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal_number));
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));
    TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
    StartAndTypeTheStream(tmux);
    if (HasFatalFailure()) return;
    WaitForQsos(folder, 4);
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(tmux.ProcessId(), signal_number), 0);
    EXPECT_EQ(tmux.WaitForExit(), 128 + signal_number) << tmux.Capture();
    ExpectTerminalRestored(tmux);
    EXPECT_GE(ExpectWholeLog(folder), 3);
    if (HasFailure()) return;
  }
}

TEST(ZvklogEndedBySignal, SigpipeAndSigxfszAreIgnored) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  WaitForOperatingScreen(tmux);
  if (HasFatalFailure()) return;
  for (int signal_number : {SIGPIPE, SIGXFSZ}) ASSERT_EQ(::kill(tmux.ProcessId(), signal_number), 0);
  EXPECT_EQ(tmux.WaitForExit(300ms), std::nullopt) << "a signal ended it";
  tmux.SendKeys(KeysOfQsos(1, 1));
  WaitForQsos(folder, 2);
  EXPECT_EQ(ExpectWholeLog(folder), 1);
}

// A write past `ulimit -f` fails with EFBIG instead of killing the program:
// the append is cut back to whole lines, and the program ends with the
// report and the error number, on the restored terminal.
TEST(ZvklogAtTheFileSizeLimit, EndsWithTheReportAndAWholeLog) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  TmuxSession tmux(folder.path(), std::string("sh -c \"ulimit -f 8 && exec ") + Quoted(ZVKLOG_BINARY) + "\"");
  StartAndTypeTheStream(tmux);
  if (HasFatalFailure()) return;
  EXPECT_EQ(tmux.WaitForExit(), EFBIG) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("zvklog: cannot write RA3ABC.LOG: File too large"), std::string::npos)
      << tmux.Capture();
  ExpectTerminalRestored(tmux);
  const int stored = ExpectWholeLog(folder);
  EXPECT_GT(stored, 0);
  EXPECT_LT(stored, kStreamQsos) << "the limit was never reached";
}

}  // namespace
}  // namespace zvk::e2e
