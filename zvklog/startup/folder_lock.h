#pragma once
// One zvklog per station folder: an exclusive lock on the folder itself,
// held for the whole run. Two runs in one folder would rebuild the log under
// each other and lose QSOs. The folder is locked rather than a file in it,
// so that nothing is created, nothing is left behind by a killed run, and a
// folder that cannot be written is still locked.
#include <filesystem>

namespace zvk {

class FolderLock {
 public:
  // Takes the lock before anything in the folder is read or written. When
  // another run holds it, throws an IoError saying so; a folder that cannot
  // be opened is an IoError too. A file system that cannot lock at all
  // leaves the run unlocked, as it was before there was a lock.
  explicit FolderLock(const std::filesystem::path& folder);
  // The kernel releases the lock on this and on any other end of the process.
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace zvk
