// Preloaded into a program under test: kills it with SIGKILL at its n-th
// step that changes a file (a write to a regular file, a sync, a rename, a
// link, a removal, a truncation), n given by ZVK_KILL_AT_STEP: before the
// step, or for a write, half-way through it. Run with n = 1, 2, 3, ... it
// leaves the files as a crash at each step would. With ZVK_KILL_ARMED_BY
// naming a file, steps count only once that file exists, so that a test
// can reach the part it means (the operating screen) unkilled.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> steps_taken{0};

long KillAt() {
  static const long at = [] {
    const char* text = std::getenv("ZVK_KILL_AT_STEP");
    return text ? std::atol(text) : 0L;
  }();
  return at;
}

bool Armed() {
  static const char* const marker = std::getenv("ZVK_KILL_ARMED_BY");
  static std::atomic<bool> armed{marker == nullptr};
  if (!armed && ::access(marker, F_OK) == 0) armed = true;
  return armed;
}

// Whether this step is the one to die at.
bool IsLastStep() { return Armed() && ++steps_taken == KillAt(); }

void Step() {
  if (IsLastStep()) ::raise(SIGKILL);
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  if (IsRegularFile(fd) && IsLastStep()) {
    real(fd, data, size / 2);
    ::raise(SIGKILL);
  }
  return real(fd, data, size);
}

int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  Step();
  return real(fd);
}

int fdatasync(int fd) {
  static auto real = Real<int (*)(int)>("fdatasync");
  Step();
  return real(fd);
}

int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  Step();
  return real(from, to);
}

int link(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("link");
  Step();
  return real(from, to);
}

int unlink(const char* name) {
  static auto real = Real<int (*)(const char*)>("unlink");
  Step();
  return real(name);
}

int ftruncate(int fd, off_t size) {
  static auto real = Real<int (*)(int, off_t)>("ftruncate");
  Step();
  return real(fd, size);
}

}  // extern "C"
