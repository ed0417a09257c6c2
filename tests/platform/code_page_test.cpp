/*
 * Checks the translation from DOS screen bytes and attributes to what a terminal understands.
 * Glyphs go from a code page 866 byte to Unicode and back, and a separate encoder turns Unicode
 * into UTF-8. Colours are first renumbered one by one, then a whole attribute byte is split into
 * foreground, background and bold for a terminal of 8 or 16 colours.
 */
#include "platform/term/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace zvk::platform::term {
namespace {

TEST(CodePage866, GlyphsOfTheBytesTheScreensUse) {
  struct Case {
    std::uint8_t byte;
    char32_t unicode;
  } cases[] = {
      {0, U' '},      {1, U'☺'},     {7, U'•'},     {24, U'↑'},    {25, U'↓'},   {26, U'→'},
      {27, U'←'},     {'A', U'A'},   {127, U'⌂'},   {0x80, U'А'},  {0x9F, U'Я'}, {0xA0, U'а'},
      {0xAF, U'п'},   {0xE0, U'р'},  {0xEF, U'я'},  {0xF0, U'Ё'},  {0xF1, U'ё'}, {0xB0, U'░'},
      {0xDB, U'█'},   {201, U'╔'},   {205, U'═'},   {184, U'╕'},   {186, U'║'},  {179, U'│'},
      {211, U'╙'},    {196, U'─'},   {217, U'┘'},   {213, U'╒'},   {192, U'└'},  {0xFC, U'№'},
      {0xFE, U'■'},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp866ToUnicode(c.byte), c.unicode) << int(c.byte);
}

TEST(CodePage866, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 is drawn as a space too: counted in, it would make byte 32 a
  // duplicate, and a space can come back as only one byte.
  for (int b = 1; b < 256; ++b) {
    const char32_t c = Cp866ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(UnicodeToCp866(c), b) << b;
  }
  EXPECT_EQ(UnicodeToCp866(U'€'), std::nullopt);
}

TEST(CodePage866, Utf8Encoding) {
  EXPECT_EQ(EncodeUtf8(U'A'), "A");
  EXPECT_EQ(EncodeUtf8(U'Ж'), "\xd0\x96");
  EXPECT_EQ(EncodeUtf8(U'╔'), "\xe2\x95\x94");
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

// DOS keeps blue in bit 0 and red in bit 2, ANSI the other way round, so those bits swap while
// green and brightness stay: 3 (011) becomes 6 (110), and 9 becomes 12.
TEST(TerminalColours, DosColoursBecomeAnsiColours) {
  struct Case {
    std::uint8_t dos;
    int ansi;
  } cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}, {4, 1}, {5, 5}, {6, 3}, {7, 7},
               {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15}};
  for (const auto& c : cases) EXPECT_EQ(AnsiColour(c.dos), c.ansi) << int(c.dos);
}

// The low four bits are the foreground, the high ones the background. In 0x4E, foreground 14
// becomes ANSI 11 and background 4 becomes 1; with eight colours 11 is out of range, so it turns
// into 3 plus bold.
TEST(TerminalColours, BrightForegroundIsBoldWithEightColours) {
  struct Case {
    std::uint8_t attribute;
    int colours;
    TerminalColours expected;
  } cases[] = {
      {0x71, 16, {4, 7, false}},  // blue on light grey, the entry line
      {0x71, 8, {4, 7, false}},
      {0x4E, 16, {11, 1, false}},  // yellow on red
      {0x4E, 8, {3, 1, true}},
      {0x08, 8, {0, 0, true}},  // dark grey on black
      {0x1F, 8, {7, 4, true}},  // white on blue
  };
  for (const auto& c : cases) EXPECT_EQ(ColoursFor(c.attribute, c.colours), c.expected) << int(c.attribute);
}

}  // namespace
}  // namespace zvk::platform::term
