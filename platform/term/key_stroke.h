#pragma once
// A key as the terminal names it (a named key or a character, with the
// modifiers held), before it becomes a PC key with its scan code.
#include <cstdint>
#include <optional>

#include "common/key.h"

namespace zvk::platform::term {

enum class NamedKey : std::uint8_t {
  Char,  // the character in Stroke::ch
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
  Tab, Enter, Backspace, Esc,
  Latch,  // Ctrl+F, the modifier latch
};

// Modifier bits as terminals encode them (parameter value minus 1).
inline constexpr std::uint8_t kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

struct Stroke {
  NamedKey name = NamedKey::Char;
  std::uint8_t ch = 0;  // code page 866, for NamedKey::Char
  std::uint8_t mods = 0;
};

// The PC key of a stroke; nothing for a combination the PC keyboard does
// not deliver (Alt with most punctuation, for example).
std::optional<Key> ToPcKey(const Stroke& s);

}  // namespace zvk::platform::term
