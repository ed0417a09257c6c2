#pragma once
// Fuzz input read as keys picked from a table of the keys a path uses, so
// that random bytes reach deep into it: each byte picks a key of the table;
// 0 followed by a byte is any extended key, 1 followed by a byte any
// character; a pause byte, where the target has one, waits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/fake/fake_platform.h"

namespace zvk::testing {

struct PickedKeyRules {
  bool drop_quit_keys = false;  // Alt+Q and Alt+X would end the run at once
  std::optional<std::uint8_t> pause_byte;
  std::chrono::milliseconds pause{0};
};

inline void AddPickedKeys(platform::fake::ScriptedKeyboard& keyboard, const std::uint8_t* data,
                          std::size_t size, std::span<const Key> table, const PickedKeyRules& rules = {}) {
  for (std::size_t i = 0; i < size; ++i) {
    if (rules.pause_byte && data[i] == *rules.pause_byte) {
      keyboard.Add(platform::fake::Pause{rules.pause});
      continue;
    }
    Key key = table[data[i] % table.size()];
    if (data[i] <= 1 && i + 1 < size) key = data[i] == 0 ? Key::Extended(data[++i]) : Key::Char(data[++i]);
    if (rules.drop_quit_keys && (key == Key::AltQ || key == Key::AltX)) continue;
    keyboard.Add(key);
  }
}

}  // namespace zvk::testing
