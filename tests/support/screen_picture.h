#pragma once
// Golden pictures of the screen: the text of a block of rows, as a reader
// sees it (frames and arrows as their Unicode characters), and beside it a
// map of the cells' colours written with the letters of a legend.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen/text_screen.h"

namespace zvk::testing {

// The colours a legend letter stands for; kAnyColour leaves one unchecked.
inline constexpr int kAnyColour = -1;
struct CellColours {
  int text = kAnyColour;
  int background = kAnyColour;
};
using ColourLegend = std::map<char, CellColours>;

struct Picture {
  int column = 1;                    // the top left cell of the picture
  int row = 1;
  std::vector<std::string> text;     // UTF-8 rows from there; empty: text unchecked
  std::vector<std::string> colours;  // legend letters from there; empty: colours unchecked
  ColourLegend legend;
};

// The screen shows the picture: every row of text at its place, every
// mapped cell in its legend's colours. A failure shows the screen's own
// picture of the same block.
::testing::AssertionResult Shows(const screen::TextScreen& s, const Picture& expected);

// The text of columns from..to of a row in UTF-8.
std::string ShownRow(const screen::TextScreen& s, int row, int from = 1, int to = screen::kColumns);

// The screen's colour map of a block, with the legend's letters ('?' for
// colours the legend does not name): what a golden map is made from.
std::vector<std::string> ColourMap(const screen::TextScreen& s, const ColourLegend& legend,
                                   int x1 = 1, int y1 = 1, int x2 = screen::kColumns,
                                   int y2 = screen::kRows);

}  // namespace zvk::testing
