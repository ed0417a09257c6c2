#pragma once
// The DOS colour numbers as terminal colours.
#include <cstdint>

namespace zvk::platform::term {

// The ANSI colour number (0-15: black, red, green, yellow, blue, magenta,
// cyan, white, then the bright ones) of a DOS colour number (0-15: black,
// blue, green, cyan, red, magenta, brown, light grey, then the bright ones).
constexpr int AnsiColour(std::uint8_t dos) {
  constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[dos & 7] + (dos & 8);
}

// How a cell's colours are drawn on a terminal with `colours` colours:
// with fewer than 16, a bright foreground becomes its base colour in bold.
struct TerminalColours {
  int foreground;  // ANSI number
  int background;  // ANSI number 0-7
  bool bold;
  constexpr bool operator==(const TerminalColours&) const = default;
};
constexpr TerminalColours ColoursFor(std::uint8_t attribute, int colours) {
  int fg = AnsiColour(attribute & 0x0F);
  int bg = AnsiColour((attribute >> 4) & 0x07);
  if (colours >= 16) return {fg, bg, false};
  return {fg & 7, bg, fg >= 8};
}

}  // namespace zvk::platform::term
