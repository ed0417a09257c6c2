// LD_PRELOAD shim for the keying tests on machines without ports: the modem
// control and ppdev ioctls succeed on any descriptor and each is recorded,
// with its CLOCK_MONOTONIC time in nanoseconds, as one line of the file that
// ZVK_IOCTL_LOG names: "<ns> <request> <value>". PPRCONTROL answers 0xE0,
// so that the upper bits a parallel port keeps are seen kept. Every other
// ioctl goes to the C library.
//
// Faults on demand:
// - ZVK_IOCTL_FAIL_FROM=n: the n-th keying ioctl and every later one fail
//   with EIO, as a USB adapter pulled out does; with ZVK_IOCTL_FAIL_COUNT=k
//   only k of them, a transient failure. They are recorded as "FAILED".
// - ZVK_SMASH_STACK=keying: the first keying ioctl made while the line is
//   on (PTT or key down) uses up the stack of the thread that makes it, as
//   a runaway recursion or an overwritten stack pointer does; =main: the
//   first poll() of the program's main thread while the line is on.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <poll.h>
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

// Whether this keying call is one the failing device fails.
bool DeviceFails() {
  const char* from = std::getenv("ZVK_IOCTL_FAIL_FROM");
  if (!from) return false;
  const long call = ++keying_calls, first = std::atol(from);
  const char* count = std::getenv("ZVK_IOCTL_FAIL_COUNT");
  return call >= first && (!count || call < first + std::atol(count));
}

// The line as the recorded calls leave it: the serial lines raised, or
// the parallel control register's value.
std::atomic<long> serial_lines{0};
std::atomic<long> parallel_control{kParallelControl + 8};
std::atomic<bool> stack_smashed{false};

bool LineOn() { return serial_lines != 0 || parallel_control != kParallelControl + 8; }

void Follow(unsigned long request, long value) {
  if (request == TIOCMBIS) serial_lines |= value;
  else if (request == TIOCMBIC) serial_lines &= ~value;
  else if (request == TIOCMSET) serial_lines = value;
  else if (request == PPWCONTROL) parallel_control = value;
}

// Calls itself until the thread's stack is used up: the fault at its end
// leaves no room there for a signal handler's frame.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
[[gnu::noinline]] int UseUpTheStack(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return UseUpTheStack(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop

// Smashes the calling thread's stack when ZVK_SMASH_STACK names where, the
// line is on, and it has not been done yet.
void SmashStackIf(const char* where) {
  const char* wanted = std::getenv("ZVK_SMASH_STACK");
  if (!wanted || std::strcmp(wanted, where) != 0 || !LineOn() || stack_smashed.exchange(true)) return;
  UseUpTheStack(0);
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
  if (gettid() == getpid()) SmashStackIf("main");
  using Poll = int (*)(pollfd*, nfds_t, int);
  static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  return real(fds, count, timeout);
}

extern "C" int ioctl(int fd, unsigned long request, ...) {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (const char* name = NameOf(request)) {
    SmashStackIf("keying");
    if (DeviceFails()) {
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
    Follow(request, value);
    return 0;
  }
  using Ioctl = int (*)(int, unsigned long, void*);
  static const auto real = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
  return real(fd, request, argument);
}
