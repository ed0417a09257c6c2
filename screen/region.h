#pragma once
// A named rectangle of a screen and the colours it is cleared to: the unit
// of every screen's layout header.
#include <cstdint>

#include "screen/text_screen.h"

namespace zvk::screen {

// Where a text of a screen starts: a screen column and row.
struct Place {
  int column;
  int row;
};

struct Region {
  Rect rect;
  std::uint8_t background = Black;
  std::uint8_t text = LightGrey;

  constexpr int Width() const { return rect.x2 - rect.x1 + 1; }
  constexpr int Height() const { return rect.y2 - rect.y1 + 1; }
  // The same rectangle in other colours.
  constexpr Region In(std::uint8_t other_background, std::uint8_t other_text) const {
    return {rect, other_background, other_text};
  }
};

// Makes the region the window in its colours.
void OpenRegion(TextScreen& s, const Region& region);
// OpenRegion, then clears it.
void ClearRegion(TextScreen& s, const Region& region);

}  // namespace zvk::screen
