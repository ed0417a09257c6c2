/*
 * Checks the two conversions the text screens depend on: between code page 866 bytes and Unicode,
 * and between Unicode and UTF-8. The code page is tested by chosen glyphs and then by a round trip
 * over its bytes. The decoder is tested with well-formed, cut and malformed sequences, since its
 * caller learns from the kind and the length how to go on.
 */
#include "common/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace zvk {
namespace {

// Bytes below 32 are glyphs here, not control codes: 24 is an arrow, not a cancel character. Byte
// 0 shows as a blank.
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
  // Byte 0 is left out because it shares the blank with byte 32 and could not come back as itself.
  for (int b = 1; b < 256; ++b) {
    const char32_t c = Cp866ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(c).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(UnicodeToCp866(c), b) << b;
  }
  EXPECT_EQ(UnicodeToCp866(U'€'), std::nullopt);
}

// One character for each length from one to four bytes. U+0416 splits into 10000 and 010110, which
// gives D0 96.
TEST(CodePage866, Utf8Encoding) {
  EXPECT_EQ(EncodeUtf8(U'A'), "A");
  EXPECT_EQ(EncodeUtf8(U'Ж'), "\xd0\x96");
  EXPECT_EQ(EncodeUtf8(U'╔'), "\xe2\x95\x94");
  EXPECT_EQ(EncodeUtf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

// Strict UTF-8: a character with its length; a sequence cut short at the
// end; and what is skipped of bytes that are no UTF-8.
TEST(Utf8, DecodesOneCharacterAtATime) {
  using Kind = Utf8Char::Kind;
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
    // For Incomplete, the bytes present so far; for Invalid, the bytes to skip. E2 95 followed by
    // x skips two and keeps the x, while E0 80 skips only one, as 80 can never follow E0.
    std::size_t length;
    char32_t value;
  } cases[] = {
      {"ASCII", "A", Kind::Character, 1, U'A'},
      {"two bytes", "\xc3\x84x", Kind::Character, 2, U'Ä'},
      {"Cyrillic", "\xd0\x96", Kind::Character, 2, U'Ж'},
      {"three bytes", "\xe2\x95\x94", Kind::Character, 3, U'╔'},
      {"four bytes", "\xf0\x9f\x98\x80", Kind::Character, 4, U'\U0001F600'},
      {"the last character", "\xf4\x8f\xbf\xbf", Kind::Character, 4, U'\U0010FFFF'},
      {"cut short", "\xe2\x95", Kind::Incomplete, 2, 0},
      {"nothing", "", Kind::Incomplete, 0, 0},
      {"a continuation byte alone", "\x84", Kind::Invalid, 1, 0},
      {"code page 866 text", "\x8f\xe0\xa8", Kind::Invalid, 1, 0},
      {"overlong two bytes", "\xc0\xaf", Kind::Invalid, 1, 0},
      {"overlong three bytes", "\xe0\x80\xaf", Kind::Invalid, 1, 0},
      {"a surrogate", "\xed\xa0\x80", Kind::Invalid, 1, 0},
      {"past U+10FFFF", "\xf4\x90\x80\x80", Kind::Invalid, 1, 0},
      {"a bad third byte", "\xe2\x95x", Kind::Invalid, 2, 0},
      {"a lead byte of five", "\xf8\x88\x80\x80\x80", Kind::Invalid, 1, 0},
  };
  for (const auto& c : cases) {
    const Utf8Char got = DecodeUtf8Char(c.bytes);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    EXPECT_EQ(got.length, c.length) << c.what;
    // The zeros in the other rows are only fillers, so the value is not compared there.
    if (c.kind == Kind::Character) {
      EXPECT_EQ(got.value, c.value) << c.what;
    }
  }
}

}  // namespace
}  // namespace zvk
