/*
 * Draws the function-key bar and selects the entry fields on a TextScreen, then reads back the
 * characters, the colours and the active window.
 */
#include "zvklog/screens/entry_line.h"

#include <gtest/gtest.h>

#include "screen/helpers.h"
#include "support/screen_assert.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

using namespace screen;
using namespace operating_layout;
using testing::TextAt;

TEST(EntryLine, FunctionKeyBar) {
  TextScreen s;
  DrawFunctionKeyBar(s);
  // The literal is split because F is a hex digit and would otherwise be read as part of the \xd5
  // escape.
  EXPECT_TRUE(TextAt(s, 9, 23, "\xd5" "F1\xcd\xcd"));
  // F2's left edge replaces F1's right edge at column 14.
  EXPECT_TRUE(TextAt(s, 14, 23, "\xd5" "F2"));
  EXPECT_TRUE(TextAt(s, 14, 24, "\xb3 NR \xb3"));
  EXPECT_TRUE(TextAt(s, 2, 23, "\xd5" "Esc\xcd\xb8"));
  EXPECT_TRUE(TextAt(s, 2, 24, "\xb3STOP\xb3"));
  EXPECT_TRUE(TextAt(s, 58, 24, "\xb3" "AUTO\xb3"));
  EXPECT_TRUE(TextAt(s, 65, 23, "\xd5\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xb8"));
  EXPECT_TRUE(testing::ColoursIn(s, kFunctionKeyBar));
}

TEST(EntryLine, FieldSelectorsChangeOnlyTheWindow) {
  TextScreen s;
  OpenWindow(s, 3, 21, 58, 21, LightGrey, Blue);
  s.Write(std::string(55, 'x'));
  SelectSentField(s, true);
  // The field's columns 32 to 40 are cleared, while the x on either side, at 31 and 41, stays.
  EXPECT_EQ(s.RowText(21, 31, 41), "x         x");
  EXPECT_EQ(s.TextColour(), Blue);
  EXPECT_EQ(s.At(32, 21).Background(), LightGrey);
  SelectCallField(s, false);
  EXPECT_EQ(s.Window(), kCallField);
  SelectExchangeField(s, false);
  EXPECT_EQ(s.Window(), kExchangeField);
}

}  // namespace
}  // namespace zvk
