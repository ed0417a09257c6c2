#include "zvklog/startup/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/exits.h"

namespace zvk {
namespace {

constexpr const char* kFolderName = "the station folder";

// Errors of a file system that has no locks (or none on folders).
bool LockingUnsupported(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == EBADF || error == EINVAL;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) ThrowIoError("lock", kFolderName);
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return;
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK)
    throw IoError{"start", "", error, "another zvklog is running in this folder"};
  if (!LockingUnsupported(error)) ThrowIoError("lock", kFolderName, error);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zvk
