/*
 * Holds a station folder for one run by retrying until a lock is taken or the wait is over. Each
 * round of the constructor tries flock on the folder's descriptor; a file system without such
 * locks turns that round and the later ones to the lock file, since how_ then no longer says
 * Kernel. What the constructor leaves in fd_ and lock_file_ tells the destructor what to release.
 */
#include "zvklog/startup/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/exits.h"
#include "zvklog/startup/lock_file.h"

namespace zvk {
namespace {

constexpr const char* kFolderName = "the station folder";
constexpr std::chrono::milliseconds kRetryInterval{100};

// Errors of a file system that has no locks (or none on folders).
bool LockingUnsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == EBADF || error == EINVAL;
}

enum class Attempt { Locked, Held, Unsupported };

Attempt TryKernelLock(int fd) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return Attempt::Locked;
  const int error = errno;
  if (error == EWOULDBLOCK) return Attempt::Held;
  if (LockingUnsupported(error)) return Attempt::Unsupported;
  ThrowIoError("lock", kFolderName, error);
}

[[noreturn]] void ThrowHeld(const std::optional<ProcessIdentity>& holder) {
  std::string reason = "another zvklog is running in this folder";
  // A holder is known only from a lock file, and its host is named only when it is another
  // machine.
  if (holder && holder->host != ProcessIdentity::Own().host)
    reason += " on " + holder->host + " (" + std::string(kLockFileName) + ")";
  throw IoError{"start", "", EWOULDBLOCK, reason};
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, platform::Clock& clock) {
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) ThrowIoError("lock", kFolderName);
  const auto deadline = clock.Now() + kFolderLockWait;
  std::optional<ProcessIdentity> holder;
  for (;;) {
    // Read before the attempt, so one more try still follows once the deadline is reached: the
    // last sleep is cut to end there, not up to 100 ms later.
    const bool last_try = clock.Now() >= deadline;
    Attempt attempt = how_ == FolderLocking::Kernel ? TryKernelLock(fd_) : Attempt::Unsupported;
    if (attempt == Attempt::Unsupported) {
      how_ = FolderLocking::LockFile;
      // A lock file that names no process is taken once its maker has had
      // the whole wait to write its line.
      switch (TryTakeLockFile(path / kLockFileName, last_try, holder)) {
        case LockFileAttempt::Taken:
          lock_file_ = path / kLockFileName;
          attempt = Attempt::Locked;
          break;
        case LockFileAttempt::Unwritable:
          how_ = FolderLocking::Unlocked;
          attempt = Attempt::Locked;
          break;
        case LockFileAttempt::Held:
          attempt = Attempt::Held;
          break;
      }
    }
    if (attempt == Attempt::Locked) break;
    // The destructor does not run for a constructor that throws, so the descriptor is closed here.
    if (last_try) {
      ::close(fd_);
      fd_ = -1;
      ThrowHeld(holder);
    }
    clock.SleepUntil(std::min(clock.Now() + kRetryInterval, deadline));
  }
  // The descriptor serves only flock; the -1 keeps the destructor from closing it again.
  if (how_ != FolderLocking::Kernel) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderLock::~FolderLock() {
  if (!lock_file_.empty()) ReleaseLockFile(lock_file_);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zvk
