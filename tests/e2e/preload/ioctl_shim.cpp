// LD_PRELOAD shim for the keying tests on machines without ports: the modem
// control and ppdev ioctls succeed on any descriptor and each is recorded,
// with its CLOCK_MONOTONIC time in nanoseconds, as one line of the file that
// ZVK_IOCTL_LOG names: "<ns> <request> <value>". PPRCONTROL answers 0xE0,
// so that the upper bits a parallel port keeps are seen kept. With
// ZVK_IOCTL_FAIL_FROM=n the n-th keying ioctl and every later one fail with
// EIO, as a USB adapter pulled out does; they are recorded as "FAILED".
// Every other ioctl goes to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned char kParallelControl = 0xE0;

const char* NameOf(unsigned long request) {
  switch (request) {
    case TIOCMBIS: return "TIOCMBIS";
    case TIOCMBIC: return "TIOCMBIC";
    case TIOCMSET: return "TIOCMSET";
    case TIOCMGET: return "TIOCMGET";
    case PPCLAIM: return "PPCLAIM";
    case PPRELEASE: return "PPRELEASE";
    case PPRCONTROL: return "PPRCONTROL";
    case PPWCONTROL: return "PPWCONTROL";
    default: return nullptr;
  }
}

// Async-signal-safe: the keying line is released from a signal handler.
void Record(const char* name, long value) {
  const char* path = std::getenv("ZVK_IOCTL_LOG");
  if (!path) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%lld %s %ld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, name, value);
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  [[maybe_unused]] const ssize_t written = write(fd, line, static_cast<std::size_t>(length));
  close(fd);
}

std::atomic<long> keying_calls{0};

// Whether this keying call is one the pulled-out device fails.
bool DeviceGone() {
  const char* from = std::getenv("ZVK_IOCTL_FAIL_FROM");
  return from && ++keying_calls >= std::atol(from);
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (const char* name = NameOf(request)) {
    if (DeviceGone()) {
      Record("FAILED", 0);
      errno = EIO;
      return -1;
    }
    long value = 0;
    if (request == PPRCONTROL) {
      *static_cast<unsigned char*>(argument) = kParallelControl;
      value = kParallelControl;
    } else if (request == PPWCONTROL) {
      value = *static_cast<unsigned char*>(argument);
    } else if (request == TIOCMGET) {
      *static_cast<int*>(argument) = 0;
    } else if (request != PPCLAIM && request != PPRELEASE) {
      value = *static_cast<int*>(argument);
    }
    Record(name, value);
    return 0;
  }
  using Ioctl = int (*)(int, unsigned long, void*);
  static const auto real = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
  return real(fd, request, argument);
}
