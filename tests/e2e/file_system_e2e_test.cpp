// The real zvklog in tmux on folders that lack what a local disk has: no
// kernel lock (flock failing with ENOLCK, as on some network file systems),
// no hard links (link failing with EPERM, as on FAT), and a lock that a
// dying run still holds for a moment.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr const char* kLockFileNotice = "No kernel lock on this folder: zvklog.lock stands in";
constexpr const char* kRefusal = "zvklog: cannot start: another zvklog is running in this folder";

std::string WithFailing(const std::string& variable, const std::string& error) {
  return "env LD_PRELOAD=" + Quoted(FAILING_CALLS_LIBRARY) + " " + variable + "=" + error + " " +
         Quoted(ZVKLOG_BINARY);
}

TEST(FolderWithoutKernelLock, ALockFileKeepsASecondRunOutUntilTheFirstIsGone) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  const std::string command = WithFailing("ZVK_FAIL_FLOCK", "ENOLCK");
  TmuxSession first(folder.path(), command);
  // The first screen says so.
  ASSERT_TRUE(first.WaitForText(kLockFileNotice, kScreenTimeout)) << first.Capture();
  StartWithThePreviousSetup(first);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(folder.Exists("zvklog.lock"));

  {
    TmuxSession second(folder.path(), command);
    const std::optional<int> code = second.WaitForExit(kScreenTimeout);
    ASSERT_TRUE(code) << "the second run still runs:\n" << second.Capture();
    EXPECT_NE(*code, 0);
    EXPECT_NE(second.CapturedAfterExit().find(kRefusal), std::string::npos) << second.CapturedAfterExit();
  }

  // Killed, the first run leaves its lock file; the next start takes it over.
  ASSERT_EQ(::kill(first.ProcessId(), SIGKILL), 0);
  ASSERT_EQ(first.WaitForExit(kScreenTimeout), std::optional<int>(128 + SIGKILL));
  EXPECT_TRUE(folder.Exists("zvklog.lock"));
  {
    TmuxSession third(folder.path(), command);
    ASSERT_TRUE(third.WaitForText(kLockFileNotice, kScreenTimeout)) << third.Capture();
    StartWithThePreviousSetup(third);
    if (HasFatalFailure()) return;
    third.SendKeys({"M-q", "y"});
    EXPECT_EQ(third.WaitForExit(kScreenTimeout), std::optional<int>(0));
  }
  // A run that ends removes its lock file.
  EXPECT_FALSE(folder.Exists("zvklog.lock"));
  EXPECT_EQ(CallsIn(ReadLog(folder, "RA3ABC.LOG").qsos), ExpectedCalls(0));
}

// A run being killed keeps the folder's lock until its last sync ends; a
// start at that moment waits for it instead of refusing.
TEST(RestartAfterAKill, WaitsForTheLockOfTheEndingRun) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  const pid_t ending_run = ::fork();
  ASSERT_GE(ending_run, 0);
  if (ending_run == 0) {
    const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    ::sleep(1);
    ::_exit(0);
  }
  // The child holds the lock before the start.
  const int probe = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  while (::flock(probe, LOCK_EX | LOCK_NB) == 0) {
    ::flock(probe, LOCK_UN);
    std::this_thread::sleep_for(1ms);
  }
  ::close(probe);
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  int status = 0;
  ASSERT_EQ(::waitpid(ending_run, &status, 0), ending_run);
  EXPECT_EQ(status, 0);
}

// Where the file system has no hard links, the old log is copied to the
// backup: an edit leaves the new log and the old one as the backup.
TEST(FolderWithoutHardLinks, AnEditKeepsTheOldLogAsTheBackup) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(2));
  TmuxSession tmux(folder.path(), WithFailing("ZVK_FAIL_LINK", "EPERM"));
  StartWithThePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  const auto old_qsos = WithoutScores(QsoLines(2));
  auto new_qsos = old_qsos;
  new_qsos.back().replace(5, 5, "21000");
  tmux.SendKeys({"Up", "Home", "2", "1", "Enter", "Q", "9", "Z", "Z", "Z"});
  ASSERT_TRUE(tmux.WaitForText("Q9ZZZ", kScreenTimeout)) << tmux.Capture();
  EXPECT_EQ(WithoutScores(ReadLog(folder, "RA3ABC.LOG").qsos), new_qsos);
  const LogContents backup = ReadLog(folder, "RA3ABC.BAK");
  EXPECT_EQ(backup.faults, std::vector<std::string>{});
  EXPECT_EQ(WithoutScores(backup.qsos), old_qsos);
}

}  // namespace
}  // namespace zvk::e2e
