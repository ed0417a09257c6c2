/*
 * Checks where text, colours and the cursor land after window, cursor and drawing calls, each time
 * on a new TextScreen. RowText and At read by absolute screen position, while GotoXY and DrawFrame
 * count from 1 at the window's corner. An expected position is therefore the window's origin plus
 * the coordinate minus 1.
 */
#include <gtest/gtest.h>

#include "screen/helpers.h"
#include "support/harness.h"

namespace zvk::screen {
namespace {

using testing::TextAt;

TEST(TextScreen, InvalidWindowsAreIgnored) {
  // In order: column 81 and row 26 lie past the 80 by 25 screen, column 0 before it, then right is
  // left of left and bottom above top.
  struct Case {
    Rect rect;
  } cases[] = {{{1, 1, 81, 25}}, {{1, 1, 80, 26}}, {{0, 1, 10, 1}}, {{10, 5, 9, 5}}, {{1, 5, 9, 4}}};
  for (const auto& c : cases) {
    TextScreen s;
    s.SetWindow(3, 3, 10, 5);
    s.GotoXY(2, 2);
    s.SetWindow(c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
    EXPECT_EQ(s.Window(), (Rect{3, 3, 10, 5}));
    EXPECT_EQ(s.WhereX(), 2);
  }
}

TEST(TextScreen, ClearWindowPastTheEdgeClearsThePreviousWindow) {
  TextScreen s;
  s.Write(std::string(80 * 3, 'x'));
  ClearWindow(s, 2, 2, 4, 2, Blue, White);
  ClearWindow(s, 70, 1, 81, 3, Red, Yellow);  // ignored window: clears 2..4 of row 2 again
  EXPECT_EQ(s.RowText(2, 1, 5), "x   x");
  EXPECT_EQ(s.At(2, 2).Background(), Red);
  EXPECT_EQ(s.At(70, 1).ch, 'x');
}

TEST(TextScreen, WritingPastTheLastRowScrollsTheWindow) {
  TextScreen s;
  ClearWindow(s, 10, 10, 11, 12, Blue, White);
  s.Write("aabb");
  s.GotoXY(1, 3);
  // Filling the last cell scrolls at once: aa is lost, bb and cc move up, and the cursor returns
  // to column 1 of row 3.
  s.Write("cc");
  EXPECT_EQ(s.RowText(10, 10, 11), "bb");
  EXPECT_EQ(s.RowText(11, 10, 11), "cc");
  EXPECT_EQ(s.RowText(12, 10, 11), "  ");
  EXPECT_EQ(s.At(10, 12).Background(), Blue);
  EXPECT_EQ(s.WhereX(), 1);
  EXPECT_EQ(s.WhereY(), 3);
  EXPECT_EQ(s.At(12, 10).ch, ' ');  // nothing outside the window moved
}

TEST(TextScreen, CursorOutsideTheWindowIsIgnored) {
  TextScreen s;
  s.SetWindow(5, 5, 8, 6);
  s.GotoXY(3, 2);
  // The window is 4 by 2, so column 5 here and row 3 below are each one too far.
  s.GotoXY(5, 1);
  s.GotoXY(1, 3);
  EXPECT_EQ(s.WhereX(), 3);
  EXPECT_EQ(s.WhereY(), 2);
  EXPECT_EQ(s.CursorColumn(), 7);
  EXPECT_EQ(s.CursorRow(), 6);
}

TEST(ScreenHelpers, KeyCapOfWidthFour) {
  TextScreen s;
  // The cap takes 4 + 2 columns; the spare seventh keeps its last corner off the cell where
  // writing scrolls.
  s.SetWindow(1, 1, 7, 3);
  DrawKeyCap(s, 4);
  EXPECT_EQ(s.RowText(1, 1, 6), "\xd5\xcd\xcd\xcd\xcd\xb8");
  EXPECT_EQ(s.RowText(2, 1, 6), "\xb3    \xb3");
  EXPECT_EQ(s.RowText(3, 1, 6), "\xc0\xc4\xc4\xc4\xc4\xd9");
}

TEST(ScreenHelpers, FrameHasDoubleTopAndLeftEdges) {
  TextScreen s;
  s.SetWindow(2, 2, 80, 22);
  DrawFrame(s, 22, 1, 25, 3, LightGrey);
  EXPECT_EQ(s.RowText(2, 23, 26), "\xc9\xcd\xcd\xb8");
  EXPECT_EQ(s.RowText(3, 23, 26), "\xba  \xb3");
  EXPECT_EQ(s.RowText(4, 23, 26), "\xd3\xc4\xc4\xd9");
  // A frame of height 2 has no side rows; one of width 2 no horizontal runs.
  TextScreen t;
  DrawFrame(t, 1, 1, 2, 2, White);
  EXPECT_EQ(t.RowText(1, 1, 3), "\xc9\xb8 ");
  EXPECT_EQ(t.RowText(2, 1, 3), "\xd3\xd9 ");
}

}  // namespace
}  // namespace zvk::screen
