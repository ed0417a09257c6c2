// Linked into the test executables as an object of their own, so the
// linker takes this SyncToDisk and never the library's fsync.
#include "support/counted_syncs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>

#include "common/disk_sync.h"

namespace zvk::testing {
namespace {

struct SyncLog {
  std::atomic<long> count{0};
  std::mutex mutex;
  std::optional<std::vector<std::string>> recorded;  // while a recorder lives
};

SyncLog& Log() {
  static SyncLog log;
  return log;
}

std::string PathOf(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  char target[4096];
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : link;
}

}  // namespace

long SyncsSoFar() { return Log().count; }

SyncRecorder::SyncRecorder() {
  std::lock_guard lock(Log().mutex);
  Log().recorded.emplace();
}

SyncRecorder::~SyncRecorder() {
  std::lock_guard lock(Log().mutex);
  Log().recorded.reset();
}

std::vector<std::string> SyncRecorder::Paths() const {
  std::lock_guard lock(Log().mutex);
  return *Log().recorded;
}

}  // namespace zvk::testing

namespace zvk {

int SyncToDisk(int fd) {
  // fsync's answer for a descriptor that is not open (EBADF).
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -1;
  auto& log = testing::Log();
  ++log.count;
  std::lock_guard lock(log.mutex);
  if (log.recorded) log.recorded->push_back(testing::PathOf(fd));
  return 0;
}

}  // namespace zvk
