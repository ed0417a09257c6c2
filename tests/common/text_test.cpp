/*
 * Pins down the edge cases of the string helpers: positions counted from one, positions past the
 * end, results longer than allowed, and text that is no number. Most of these cases are settled
 * quietly, by cutting or by doing nothing, so callers depend on the exact results.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace zvk {
namespace {

TEST(Text, InsertCutsToTheMaximum) {
  struct Case {
    // ZVK- before 12345 makes nine characters, and the maximum of 8 drops the last. A position
    // past the end appends, so C at 9 in AB gives ABC, while X after eleven characters is cut off
    // again.
    std::string s, src;
    std::size_t pos, max;
    std::string expected;
  } cases[] = {
      {"123", "ZVK-", 1, 8, "ZVK-123"},
      {"12345", "ZVK-", 1, 8, "ZVK-1234"},
      {"ABCDEFGHIJK", "X", 3, 11, "ABXCDEFGHIJ"},
      {"ABCDEFGHIJK", "X", 12, 11, "ABCDEFGHIJK"},
      {"AB", "C", 9, 11, "ABC"},
  };
  // Each case is copied because Insert changes its string in place.
  for (auto c : cases) {
    Insert(c.src, c.s, c.pos, c.max);
    EXPECT_EQ(c.s, c.expected);
  }
}

TEST(Text, CopyPosDeleteAreOneBased) {
  EXPECT_EQ(Copy("ZVK-123", 5, 4), "123");
  // Reading past the end gives what is there, possibly nothing; Pos answers 0 for not found, which
  // no real position can be.
  EXPECT_EQ(Copy("ZVK", 4, 1), "");
  EXPECT_EQ(Pos("VK", "ZVK-1"), 2u);
  EXPECT_EQ(Pos("Q", "ZVK"), 0u);
  std::string s = "Q2ABC";
  Delete(s, 1, 1);
  EXPECT_EQ(s, "2ABC");
  Delete(s, 9, 1);
  EXPECT_EQ(s, "2ABC");
}

TEST(Text, Numbers) {
  struct Case {
    const char* text;
    std::optional<long> value;
  } cases[] = {{"007", 7}, {"99", 99}, {"", std::nullopt}, {" 7", std::nullopt},
               {"7 ", std::nullopt}, {"ZVK-1", std::nullopt}, {"-3", -3}, {"+", std::nullopt}};
  // The whole text must be a number: a blank on either side is refused, leading zeros are not.
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
  EXPECT_EQ(ZeroPad(8, 3), "008");
  // ZeroPad keeps a number that is too wide, whereas Field below cuts to its width.
  EXPECT_EQ(ZeroPad(1234, 3), "1234");
  EXPECT_EQ(Field("Q2ABC", 8), "Q2ABC   ");
  EXPECT_EQ(Field("Q2ABCDEFGHIJ", 8), "Q2ABCDEF");
  EXPECT_EQ(PadLeft("5", 3), "  5");
}

// In x 123456789 y at width 4, the long word starts on a line of its own, breaks after each four
// digits, and its remaining 9 shares a line with y.
TEST(WrapWords, BreaksBetweenWordsAndInsideOnlyWhatIsWiderThanALine) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"fits", "ZVKLOG_COM1 busy", 20, {"ZVKLOG_COM1 busy"}},
      {"a word that does not fit goes whole to the next line", "name it in ZVKLOG_COM1", 14,
       {"name it in", "ZVKLOG_COM1"}},
      {"exactly the width", "abc def", 7, {"abc def"}},
      {"runs of blanks are one break", "  a    b  ", 3, {"a b"}},
      {"a word wider than a line fills lines of its own", "x 123456789 y", 4, {"x", "1234", "5678", "9 y"}},
      {"nothing", "", 5, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapWords(c.text, c.width), c.lines) << c.what;
}

}  // namespace
}  // namespace zvk
