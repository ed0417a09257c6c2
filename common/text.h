#pragma once
// Texts with the DOS rules: positions count from 1, and a text is cut to its
// maximum on every assignment and insertion. Texts are strings of single
// bytes (code page 866).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

// s cut to at most max characters.
std::string Cut(std::string_view s, std::size_t max);

// The count characters of s from position pos (1-based); empty when pos is
// past the end, shorter when the text ends first.
std::string Copy(std::string_view s, std::size_t pos, std::size_t count);

// Position (1-based) of the first occurrence of sub in s, 0 when absent or
// when sub is empty.
std::size_t Pos(std::string_view sub, std::string_view s);

// Inserts src before position pos of s (at the end when pos is past it) and
// cuts the result to max characters.
void Insert(std::string_view src, std::string& s, std::size_t pos, std::size_t max);

// Deletes count characters of s from position pos (1-based).
void Delete(std::string& s, std::size_t pos, std::size_t count);

// s padded with blanks on the right to width characters; never cut.
std::string PadRight(std::string_view s, std::size_t width);

// s padded with blanks on the left to width characters (numbers in columns).
std::string PadLeft(std::string_view s, std::size_t width);

// s padded on the right and cut to exactly width characters: a fixed-column field.
std::string Field(std::string_view s, std::size_t width);

// n as decimal text with leading zeros to at least width digits.
std::string ZeroPad(long n, std::size_t width);

// A whole decimal number (an optional sign and digits only, nothing else),
// as the run time's number conversion takes it; nullopt otherwise.
std::optional<long> ParseNumber(std::string_view s);

// ParseNumber, with 0 for a text that is not a whole number.
long NumberOrZero(std::string_view s);

// s with its leading and trailing blanks removed.
std::string TrimBlanks(std::string_view s);
// s with its trailing blanks removed.
std::string WithoutTrailingBlanks(std::string_view s);

// Upper-cases a to z only.
std::string UpCaseText(std::string_view s);

// Words in lines of at most width characters, one blank between two words
// of a line; a word longer than a line is broken where the line ends.
std::vector<std::string> WrapWords(const std::vector<std::string>& words, std::size_t width);
// The same for the words of a text, broken at its blanks (which go).
std::vector<std::string> WrapWords(std::string_view text, std::size_t width);

}  // namespace zvk
