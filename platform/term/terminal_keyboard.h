#pragma once
// Keys from the terminal: the reader thread takes the bytes as they arrive;
// a wait blocks in poll() on its wake fd and the resize fd (no CPU while the
// operator thinks), feeds what was read to the key decoder, and wakes for a
// resize. While the terminal cannot show the screen, a key would act
// unseen: every key but Esc is dropped then, each with the bell. Esc stays,
// as it stops sending and stopping the transmitter is never wrong.
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "platform/term/key_decoder.h"
#include "platform/term/terminal_reader.h"

namespace zvk::platform::term {

class TerminalKeyboard : public Keyboard {
 public:
  // What the keyboard asks of the screen; each may be empty.
  struct Hooks {
    std::function<void()> resized;                    // after a resize
    std::function<void(LatchedModifier)> show_latch;  // the latched modifier changed
    std::function<bool()> screen_shown;               // false while it cannot be shown
    std::function<void()> refused;                    // a key was dropped
  };
  // fd: the terminal; resize_fd: readable after a resize (or -1).
  TerminalKeyboard(int fd, int resize_fd, Hooks hooks);

  // Stops reading the terminal (before it is put back). Safe to call twice.
  void Stop() { reader_.Stop(); }
  // The rig's wake fd, readable while the rig has a change (-1: none).
  void WatchRig(int fd) { rig_fd_ = fd; }
  // The station network's wake fd, readable while it has a change (-1: none).
  void WatchNet(int fd) { net_fd_ = fd; }

  Key ReadKey() override;
  bool KeyPressed() override;
  bool WaitForKey(MonoTime deadline) override;
  bool WaitForKeyOrRig(MonoTime deadline) override;

 private:
  enum class Woken { Timeout, Input, Rig };
  // Waits for a key until the deadline (for ever without one), or, with
  // wake_for_rig, until the rig or the network has a change.
  bool Wait(std::optional<MonoTime> deadline, bool wake_for_rig = false);
  // One poll() until `until` (for ever without one); runs on_resize after a
  // resize.
  Woken PollOnce(std::optional<MonoTime> until, bool wake_for_rig);
  // Drops the key ahead when the operator cannot see what it would do.
  bool DroppedUnseen();

  int resize_fd_;
  int rig_fd_ = -1;
  int net_fd_ = -1;
  Hooks hooks_;
  KeyDecoder decoder_;
  LatchedModifier shown_latch_ = LatchedModifier::None;
  std::optional<Key> ahead_;
  MonoTime taken_at_{};  // when the reads were last taken
  TerminalReader reader_;  // last: it starts reading when made
};

}  // namespace zvk::platform::term
