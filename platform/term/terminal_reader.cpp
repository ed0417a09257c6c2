#include "platform/term/terminal_reader.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <system_error>

#include "platform/linux/signal_stack.h"

namespace zvk::platform::term {
namespace {

int NewEventFd() {
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  return fd;
}

void Signal(int fd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
}

void Clear(int fd) {
  std::uint64_t count;
  [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
}

// Every signal but those a fault of the thread itself raises: they must
// reach the handler that puts the terminal back.
sigset_t SignalsForTheMainThread() {
  sigset_t set;
  sigfillset(&set);
  for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) sigdelset(&set, crash);
  return set;
}

}  // namespace

TerminalReader::TerminalReader(int fd) : fd_(fd), wake_fd_(NewEventFd()), stop_fd_(NewEventFd()) {
  // The new thread inherits the mask in force when it is made.
  const sigset_t blocked = SignalsForTheMainThread();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  try {
    thread_ = std::thread([this] {
      const posix::AlternateSignalStack signal_stack;
      Run();
    });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(wake_fd_);
    close(stop_fd_);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

TerminalReader::~TerminalReader() {
  Stop();
  close(wake_fd_);
  close(stop_fd_);
}

void TerminalReader::Stop() {
  if (!thread_.joinable()) return;
  Signal(stop_fd_);
  thread_.join();
}

void TerminalReader::Run() {
  try {
    ReadUntilStopped();
  } catch (...) {
    // Handed to the main thread, which rethrows it where it takes the reads.
    {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
    }
    Signal(wake_fd_);
  }
}

void TerminalReader::ReadUntilStopped() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return End(errno);
    }
    if (fds[1].revents & POLLIN) return;
    if (fds[0].revents & POLLNVAL) return End(EBADF);
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      Deliver(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0) {
      return End(EIO);  // the terminal is gone
    } else if (errno != EINTR && errno != EAGAIN) {
      return End(errno);
    }
  }
}

void TerminalReader::Deliver(std::string_view bytes) {
  bool was_empty;
  {
    // Stamped under the lock, so a read that misses the main thread's take
    // is stamped after the time that take returns.
    std::lock_guard lock(mutex_);
    was_empty = queue_.empty();
    queue_.push_back({std::string(bytes), MonoClock::now()});
  }
  if (was_empty) Signal(wake_fd_);
}

void TerminalReader::End(int error) {
  {
    std::lock_guard lock(mutex_);
    error_ = error;
  }
  Signal(wake_fd_);
}

bool TerminalReader::BytesWaitUnread() {
  if (!thread_.joinable()) return false;
  {
    std::lock_guard lock(mutex_);
    if (error_ != 0 || failure_) return false;
  }
  pollfd terminal{fd_, POLLIN, 0};
  return poll(&terminal, 1, 0) > 0 && (terminal.revents & POLLIN);
}

TerminalReader::Taken TerminalReader::TakeInto(KeyDecoder& decoder) {
  // The time is taken before the terminal is looked at: a byte that came
  // before it is read first, so a sequence is never settled while its next
  // byte waits unread. One that comes after it is newer than the time.
  // The wake fd is cleared before the queue is taken: a read queued after
  // that wakes the next poll().
  MonoTime now;
  for (;;) {
    Clear(wake_fd_);
    now = MonoClock::now();
    if (!BytesWaitUnread()) break;
    pollfd wake{wake_fd_, POLLIN, 0};
    poll(&wake, 1, static_cast<int>(KeyDecoder::kEscapeGap.count()));
  }
  std::vector<Read> reads;
  Taken taken{now};
  {
    std::lock_guard lock(mutex_);
    reads.swap(queue_);
    taken.error = error_;
    if (failure_) std::rethrow_exception(failure_);
  }
  for (const Read& r : reads) decoder.Feed(r.bytes, r.arrived);
  return taken;
}

}  // namespace zvk::platform::term
