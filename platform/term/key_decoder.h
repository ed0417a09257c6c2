#pragma once
// Turns the bytes a terminal sends, with their arrival times, into PC keys
// (character code, or character 0 and the scan code). It knows the
// sequences of xterm, VTE, Konsole, tmux and the Linux console, Alt as an
// ESC prefix or as an 8-bit character, UTF-8 Cyrillic, and the modifier
// latch on Ctrl+F for the keys a terminal cannot send: pressed once, twice or
// three times, the next key comes with Shift, Ctrl or Alt.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/key.h"
#include "platform/platform.h"

namespace zvk::platform::term {

enum class LatchedModifier : std::uint8_t { None, Shift, Ctrl, Alt };

// The text shown while a modifier is latched (empty for none).
std::string_view LatchNotice(LatchedModifier m);

class KeyDecoder {
 public:
  // An ESC followed by nothing for this long is the Esc key, and a sequence
  // whose bytes are this far apart was typed, not sent by the terminal.
  static constexpr std::chrono::milliseconds kEscapeGap{25};

  void Feed(std::string_view bytes, MonoTime arrived);
  // The next complete key. Incomplete input older than the gap is settled
  // (a lone ESC becomes Esc); younger incomplete input waits for more bytes.
  std::optional<Key> Next(MonoTime now);
  // When incomplete input will be settled without further bytes.
  std::optional<MonoTime> Deadline() const;
  LatchedModifier Latched() const { return latch_; }

 private:
  std::size_t Pending() const { return bytes_.size() - head_; }
  void Consume(std::size_t n);

  std::string bytes_;
  std::vector<MonoTime> times_;  // arrival time of each byte
  std::size_t head_ = 0;
  LatchedModifier latch_ = LatchedModifier::None;
  bool skipping_sequence_ = false;  // dropping the rest of an overlong sequence
};

}  // namespace zvk::platform::term
