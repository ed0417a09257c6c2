#pragma once
// Code page 866 (the line and block characters of code page 437, the
// Cyrillic letters, arrows at 24 to 27, glyphs for the control bytes) to
// Unicode and back, and UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvk {

// The Unicode character each byte shows as.
extern const std::array<char32_t, 256> kCp866ToUnicode;

inline char32_t Cp866ToUnicode(std::uint8_t byte) { return kCp866ToUnicode[byte]; }

// The byte that shows as the character, when code page 866 has one.
std::optional<std::uint8_t> UnicodeToCp866(char32_t c);

// UTF-8 of a character.
std::string EncodeUtf8(char32_t c);

// The UTF-8 character at the head of bytes: a character and its length, a
// sequence that the bytes end inside of, or bytes that are no UTF-8 (their
// length is then what to skip: the lead byte, or the lead and the good
// continuation bytes before a bad one). Overlong forms, surrogates and
// values past U+10FFFF are no UTF-8.
struct Utf8Char {
  enum class Kind { Character, Incomplete, Invalid };
  Kind kind;
  std::size_t length;
  char32_t value = 0;
};
Utf8Char DecodeUtf8Char(std::string_view bytes);

}  // namespace zvk
