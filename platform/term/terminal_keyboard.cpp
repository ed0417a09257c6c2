#include "platform/term/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "common/exits.h"

namespace zvk::platform::term {

TerminalKeyboard::TerminalKeyboard(int fd, int resize_fd, Hooks hooks)
    : resize_fd_(resize_fd), hooks_(std::move(hooks)), reader_(fd) {}

Key TerminalKeyboard::ReadKey() {
  Wait(std::nullopt);
  Key key = *ahead_;
  ahead_.reset();
  return key;
}

bool TerminalKeyboard::KeyPressed() { return Wait(MonoClock::now()); }

bool TerminalKeyboard::WaitForKey(MonoTime deadline) { return Wait(deadline); }

bool TerminalKeyboard::WaitForKeyOrRig(MonoTime deadline) { return Wait(deadline, true); }

bool TerminalKeyboard::Wait(std::optional<MonoTime> deadline, bool wake_for_rig) {
  // One poll() per wait in the usual case: it sleeps to the deadline, or
  // to when an incomplete sequence settles if that comes first.
  bool waited_to_deadline = false;
  for (;;) {
    // Keys already fed come first; then what the reader brought since. The
    // time is taken with the reads, so an incomplete sequence settles only
    // when no newer byte has come.
    if (!ahead_) ahead_ = decoder_.Next(taken_at_);
    if (!ahead_) {
      const TerminalReader::Taken taken = reader_.TakeInto(decoder_);
      taken_at_ = taken.now;
      ahead_ = decoder_.Next(taken.now);
      if (!ahead_ && taken.error != 0) ThrowIoError("read", "the terminal", taken.error);
    }
    if (decoder_.Latched() != shown_latch_) {
      shown_latch_ = decoder_.Latched();
      if (hooks_.show_latch) hooks_.show_latch(shown_latch_);
    }
    if (ahead_ && DroppedUnseen()) continue;
    if (ahead_) return true;
    if (waited_to_deadline) return false;
    std::optional<MonoTime> until = decoder_.Deadline();
    const bool to_deadline = deadline && (!until || *deadline <= *until);
    if (to_deadline) until = deadline;
    const Woken woken = PollOnce(until, wake_for_rig);
    if (woken == Woken::Rig) return false;
    if (woken == Woken::Timeout && to_deadline) waited_to_deadline = true;
  }
}

TerminalKeyboard::Woken TerminalKeyboard::PollOnce(std::optional<MonoTime> until, bool wake_for_rig) {
  int timeout = -1;
  if (until) {
    const auto left = *until - MonoClock::now();
    timeout = left <= MonoClock::duration::zero()
                  ? 0
                  : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }
  // A negative descriptor is skipped by poll().
  pollfd fds[4] = {{reader_.wake_fd(), POLLIN, 0},
                   {resize_fd_, POLLIN, 0},
                   {wake_for_rig ? rig_fd_ : -1, POLLIN, 0},
                   {wake_for_rig ? net_fd_ : -1, POLLIN, 0}};
  const int ready = poll(fds, 4, timeout);
  if (ready < 0) {
    if (errno == EINTR) return Woken::Input;
    ThrowIoError("read", "the terminal");
  }
  if (ready == 0) return Woken::Timeout;
  if (resize_fd_ >= 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(resize_fd_, drain, sizeof drain) > 0) {
    }
    if (hooks_.resized) hooks_.resized();
  }
  if ((fds[2].revents | fds[3].revents) & POLLIN) return Woken::Rig;
  return Woken::Input;
}

bool TerminalKeyboard::DroppedUnseen() {
  if (!hooks_.screen_shown || hooks_.screen_shown() || *ahead_ == Key::Esc) return false;
  ahead_.reset();
  if (hooks_.refused) hooks_.refused();
  return true;
}

}  // namespace zvk::platform::term
