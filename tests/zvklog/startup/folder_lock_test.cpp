// The lock of the station folder: the wait for a run that is ending, and
// the lock file that stands in where the kernel cannot lock the folder.
#include "zvklog/startup/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "common/exits.h"
#include "platform/linux/system_clock.h"
#include "support/temp_folder.h"
#include "zvklog/startup/lock_file.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// A run that is still ending (its last sync) holds the folder's lock a
// moment longer; the next start waits for it instead of refusing.
TEST(FolderLock, WaitsForALockThatIsReleasedSoon) {
  TempFolder folder;
  const int ending_run = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(ending_run, 0);
  ASSERT_EQ(::flock(ending_run, LOCK_EX), 0);
  std::thread release([&] {
    std::this_thread::sleep_for(300ms);
    ::close(ending_run);
  });
  platform::posix::SystemClock clock;
  std::optional<FolderLock> lock;
  try {
    lock.emplace(folder.path(), clock);
  } catch (const IoError& e) {
    ADD_FAILURE() << e.Report();
  }
  release.join();
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->How(), FolderLocking::Kernel);
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{});
}

// The identity of a process that has ended: a child run and reaped.
ProcessIdentity EndedProcess() {
  ProcessIdentity own = ProcessIdentity::Own();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  own.pid = child;
  return own;
}

TEST(LockFile, IsTakenOverOnlyFromAProcessThatHasEnded) {
  const ProcessIdentity own = ProcessIdentity::Own();
  ProcessIdentity later_process_of_the_number = own;
  later_process_of_the_number.start_time = "1";
  ProcessIdentity other_boot = own;
  other_boot.boot_id = "another-boot";
  ProcessIdentity other_machine = own;
  other_machine.host = "other-machine";
  struct Case {
    const char* what;
    std::optional<std::string> lock_file;  // none: no lock file there
    bool take_unreadable;
    LockFileAttempt expected;
  } cases[] = {
      {"no lock file", std::nullopt, false, LockFileAttempt::Taken},
      {"a running process's", ProcessIdentity::Of(::getppid()).Text(), true, LockFileAttempt::Held},
      {"another machine's", other_machine.Text(), true, LockFileAttempt::Held},
      {"an ended process's", EndedProcess().Text(), false, LockFileAttempt::Taken},
      {"a number now of another process", later_process_of_the_number.Text(), false,
       LockFileAttempt::Taken},
      {"of a boot before", other_boot.Text(), false, LockFileAttempt::Taken},
      {"empty, its maker maybe still writing", "", false, LockFileAttempt::Held},
      {"empty after the wait", "", true, LockFileAttempt::Taken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto file = folder / std::string(kLockFileName);
    const std::string bytes = c.lock_file && !c.lock_file->empty() ? *c.lock_file + "\n" : "";
    if (c.lock_file) folder.Write(std::string(kLockFileName), bytes);
    std::optional<ProcessIdentity> holder;
    EXPECT_EQ(TryTakeLockFile(file, c.take_unreadable, holder), c.expected);
    const auto lines = folder.ReadLines(std::string(kLockFileName));
    if (c.expected == LockFileAttempt::Taken) {
      EXPECT_EQ(lines, std::vector<std::string>{own.Text()});
      ReleaseLockFile(file);
      EXPECT_FALSE(folder.Exists(std::string(kLockFileName)));
    } else {
      // A lock file of another run is neither changed nor removed.
      ReleaseLockFile(file);
      EXPECT_EQ(folder.Read(std::string(kLockFileName)), bytes);
    }
  }
}

TEST(LockFile, AFolderThatTakesNoFileIsReportedSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  TempFolder folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
  std::optional<ProcessIdentity> holder;
  EXPECT_EQ(TryTakeLockFile(folder / std::string(kLockFileName), false, holder),
            LockFileAttempt::Unwritable);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace zvk
