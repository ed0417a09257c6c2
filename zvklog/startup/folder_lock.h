#pragma once
// One zvklog per station folder: an exclusive lock on the folder itself,
// held for the whole run. Two runs in one folder would rebuild the log under
// each other and lose QSOs. The folder is locked rather than a file in it,
// so that nothing is created, nothing is left behind by a killed run, and a
// folder that cannot be written is still locked. Where the kernel cannot
// lock the folder, a lock file stands in (lock_file.h).
#include <chrono>
#include <filesystem>

#include "platform/platform.h"
#include "zvklog/model/startup_state.h"

namespace zvk {

// How long a start waits for a lock that another run holds: a killed run
// keeps the kernel's lock until its last sync has ended.
inline constexpr std::chrono::seconds kFolderLockWait{5};

class FolderLock {
 public:
  // Takes the lock before anything in the folder is read or written. While
  // another run holds it, waits up to kFolderLockWait on the clock, then
  // throws an IoError saying so; a folder that cannot be opened is an
  // IoError too. Where flock fails with ENOLCK, EOPNOTSUPP or EINVAL (some
  // network file systems), the lock file is taken instead; a folder that
  // takes no lock file either is run unlocked.
  FolderLock(const std::filesystem::path& folder, platform::Clock& clock);
  // The kernel releases its lock on this and on any other end of the
  // process; the lock file is removed here.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  FolderLocking How() const { return how_; }

 private:
  int fd_ = -1;
  std::filesystem::path lock_file_;
  FolderLocking how_ = FolderLocking::Kernel;
};

}  // namespace zvk
