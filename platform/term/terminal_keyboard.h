#pragma once
// Keys from the terminal: waits in poll() (no CPU while the operator
// thinks), feeds what arrives to the key decoder, and wakes for a resize.
#include <functional>
#include <optional>

#include "platform/platform.h"
#include "platform/term/key_decoder.h"

namespace zvk::platform::term {

class TerminalKeyboard : public Keyboard {
 public:
  // fd: the terminal; resize_fd: readable after a resize (or -1).
  // on_resize runs after a resize, show_latch whenever the latched modifier
  // changes.
  TerminalKeyboard(int fd, int resize_fd, std::function<void()> on_resize,
                   std::function<void(LatchedModifier)> show_latch);

  Key ReadKey() override;
  bool KeyPressed() override;
  bool WaitForKey(MonoTime deadline) override;

 private:
  // Waits for a key until the deadline (for ever without one).
  bool Wait(std::optional<MonoTime> deadline);
  // One poll() until `until` (for ever without one); reads what came.
  // False when it timed out.
  bool PollOnce(std::optional<MonoTime> until);

  int fd_;
  int resize_fd_;
  std::function<void()> on_resize_;
  std::function<void(LatchedModifier)> show_latch_;
  KeyDecoder decoder_;
  LatchedModifier shown_latch_ = LatchedModifier::None;
  std::optional<Key> ahead_;
};

}  // namespace zvk::platform::term
