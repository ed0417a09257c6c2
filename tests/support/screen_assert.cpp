/*
 * Checks text, blanks and colours on the 80 by 25 text screen and returns gtest results whose
 * failures say where the screen differs. Coordinates count from 1 and both ends are inclusive. The
 * overloads that take text with colours, a Rect or a Region, and the reset check, are built on the
 * plain rectangle and text checks and pass on the first failure they meet. Wrong text or a cell
 * that is not blank also brings a dump of the whole screen, while a wrong colour names just the
 * first cell.
 */
#include "support/screen_assert.h"

#include <sstream>

namespace zvk::testing {

std::string RowText(const screen::TextScreen& s, int row, int from, int to) {
  return s.RowText(row, from, to);
}

::testing::AssertionResult TextAt(const screen::TextScreen& s, int column, int row,
                                  std::string_view text) {
  int to = column + static_cast<int>(text.size()) - 1;
  // Refuses a bad position before any cell is read. The end column is inclusive: 5 characters from
  // column 76 end at 80 and fit, from column 77 they end at 81 and fail.
  if (column < 1 || row < 1 || row > 25 || to > 80)
    return ::testing::AssertionFailure() << "text runs outside the screen";
  std::string shown = s.RowText(row, column, to);
  if (shown == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " column " << column << ": expected \""
                                       << text << "\", shown \"" << shown << "\"\n"
                                       << Dump(s);
}

::testing::AssertionResult ColoursIn(const screen::TextScreen& s, int x1, int y1, int x2, int y2,
                                     std::uint8_t text, std::uint8_t background) {
  // Stops at the first wrong cell, row by row. A rectangle with x2 < x1 or y2 < y1 has no cells
  // and succeeds.
  for (int row = y1; row <= y2; ++row)
    for (int column = x1; column <= x2; ++column) {
      const auto& cell = s.At(column, row);
      // The wanted colours are std::uint8_t, which a stream prints as characters, so the message
      // casts them to int.
      if (cell.Foreground() != text || cell.Background() != background)
        return ::testing::AssertionFailure()
               << "column " << column << " row " << row << ": colours " << int(cell.Foreground())
               << " on " << int(cell.Background()) << ", expected " << int(text) << " on "
               << int(background);
    }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TextAt(const screen::TextScreen& s, int column, int row,
                                  std::string_view text, std::uint8_t colour,
                                  std::uint8_t background) {
  // The text goes first because its range check also covers the colour check, which has none of
  // its own.
  auto shown = TextAt(s, column, row, text);
  if (!shown) return shown;
  return ColoursIn(s, column, row, column + static_cast<int>(text.size()) - 1, row, colour,
                   background);
}

::testing::AssertionResult BlankIn(const screen::TextScreen& s, int x1, int y1, int x2, int y2) {
  // Only the character 32 is a blank here; a cell holding 0 fails. Colours are not looked at.
  for (int row = y1; row <= y2; ++row)
    for (int column = x1; column <= x2; ++column)
      if (s.At(column, row).ch != ' ')
        return ::testing::AssertionFailure() << "column " << column << " row " << row << " holds '"
                                             << char(s.At(column, row).ch) << "'\n"
                                             << Dump(s);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScreenIsReset(const screen::TextScreen& s) {
  auto blank = BlankIn(s, 1, 1, 80, 25);
  if (!blank) return blank;
  return ColoursIn(s, 1, 1, 80, 25, screen::LightGrey, screen::Black);
}

std::string Dump(const screen::TextScreen& s) {
  std::ostringstream out;
  for (int row = 1; row <= 25; ++row) {
    // The width holds for one output only, so it is set again for each row to keep " 9|" and "10|"
    // aligned.
    out.width(2);
    out << row << "|";
    for (int column = 1; column <= 80; ++column) {
      auto ch = s.At(column, row).ch;
      // Anything but printable ASCII becomes '#', so each cell stays one character wide and the
      // columns can be counted.
      out << (ch >= 32 && ch < 127 ? static_cast<char>(ch) : '#');
    }
    out << "|\n";
  }
  return out.str();
}

::testing::AssertionResult BlankIn(const screen::TextScreen& s, const screen::Rect& r) {
  return BlankIn(s, r.x1, r.y1, r.x2, r.y2);
}

::testing::AssertionResult ColoursIn(const screen::TextScreen& s, const screen::Region& region) {
  const screen::Rect& r = region.rect;
  return ColoursIn(s, r.x1, r.y1, r.x2, r.y2, region.text, region.background);
}

::testing::AssertionResult ClearedAs(const screen::TextScreen& s, const screen::Region& region) {
  if (auto blank = BlankIn(s, region.rect); !blank) return blank;
  return ColoursIn(s, region);
}

}  // namespace zvk::testing
