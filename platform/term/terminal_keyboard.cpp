#include "platform/term/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "common/exits.h"

namespace zvk::platform::term {

TerminalKeyboard::TerminalKeyboard(int fd, int resize_fd, std::function<void()> on_resize,
                                   std::function<void(LatchedModifier)> show_latch)
    : fd_(fd), resize_fd_(resize_fd), on_resize_(std::move(on_resize)), show_latch_(std::move(show_latch)) {}

Key TerminalKeyboard::ReadKey() {
  Wait(std::nullopt);
  Key key = *ahead_;
  ahead_.reset();
  return key;
}

bool TerminalKeyboard::KeyPressed() { return Wait(MonoClock::now()); }

bool TerminalKeyboard::WaitForKey(MonoTime deadline) { return Wait(deadline); }

bool TerminalKeyboard::Wait(std::optional<MonoTime> deadline) {
  // One poll() per wait in the usual case: it sleeps to the deadline, or
  // to when an incomplete sequence settles if that comes first.
  bool waited_to_deadline = false;
  for (;;) {
    const MonoTime now = MonoClock::now();
    if (!ahead_) ahead_ = decoder_.Next(now);
    if (decoder_.Latched() != shown_latch_) {
      shown_latch_ = decoder_.Latched();
      if (show_latch_) show_latch_(shown_latch_);
    }
    if (ahead_) return true;
    if (waited_to_deadline) return false;
    std::optional<MonoTime> until = decoder_.Deadline();
    const bool to_deadline = deadline && (!until || *deadline <= *until);
    if (to_deadline) until = deadline;
    if (!PollOnce(until) && to_deadline) waited_to_deadline = true;
  }
}

bool TerminalKeyboard::PollOnce(std::optional<MonoTime> until) {
  int timeout = -1;
  if (until) {
    const auto left = *until - MonoClock::now();
    timeout = left <= MonoClock::duration::zero()
                  ? 0
                  : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }
  pollfd fds[2] = {{fd_, POLLIN, 0}, {resize_fd_, POLLIN, 0}};
  const int ready = poll(fds, resize_fd_ >= 0 ? 2 : 1, timeout);
  if (ready < 0) {
    if (errno == EINTR) return true;
    ThrowIoError("read", "the terminal");
  }
  if (ready == 0) return false;
  if (resize_fd_ >= 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(resize_fd_, drain, sizeof drain) > 0) {
    }
    if (on_resize_) on_resize_();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), MonoClock::now());
    } else if (n == 0) {
      ThrowIoError("read", "the terminal", EIO);  // the terminal is gone
    } else if (errno != EINTR && errno != EAGAIN) {
      ThrowIoError("read", "the terminal");
    }
  }
  return true;
}

}  // namespace zvk::platform::term
