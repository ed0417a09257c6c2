#pragma once
// Assertions on the text and colours of the screen model.
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "screen/region.h"
#include "screen/text_screen.h"

namespace zvk::testing {

// The text of a row from column from to column to (inclusive).
std::string RowText(const screen::TextScreen& s, int row, int from = 1, int to = 80);

// The text starts at column from of row and matches exactly.
::testing::AssertionResult TextAt(const screen::TextScreen& s, int column, int row,
                                  std::string_view text);

// Every cell of the rectangle has the colours (text colour, background).
::testing::AssertionResult ColoursIn(const screen::TextScreen& s, int x1, int y1, int x2, int y2,
                                     std::uint8_t text, std::uint8_t background);

// The text at column, row, in the colours.
::testing::AssertionResult TextAt(const screen::TextScreen& s, int column, int row,
                                  std::string_view text, std::uint8_t colour,
                                  std::uint8_t background);

// Every cell of the rectangle is a blank.
::testing::AssertionResult BlankIn(const screen::TextScreen& s, int x1, int y1, int x2, int y2);
::testing::AssertionResult BlankIn(const screen::TextScreen& s, const screen::Rect& r);
// Every cell of the region is in the region's colours.
::testing::AssertionResult ColoursIn(const screen::TextScreen& s, const screen::Region& region);
// Every cell of the region is a blank in the region's colours.
::testing::AssertionResult ClearedAs(const screen::TextScreen& s, const screen::Region& region);

// The screen as ResetScreen leaves it: blank, light grey on black.
::testing::AssertionResult ScreenIsReset(const screen::TextScreen& s);

// The whole screen as 25 lines, for failure messages.
std::string Dump(const screen::TextScreen& s);

}  // namespace zvk::testing
