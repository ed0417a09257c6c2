/*
 * Provides the string helpers under the input fields, name searches and number columns. Copy,
 * Insert and Delete take 1 off a position to get the index, and Pos adds it back. Positions
 * outside the text are clamped or ignored, so that the standard string calls do not throw. The
 * text form of WrapWords only splits at blanks and leaves the line building to the other.
 */
#include "common/text.h"

#include <charconv>

#include "common/key.h"

namespace zvk {

std::string Cut(std::string_view s, std::size_t max) {
  return std::string(s.substr(0, std::min(max, s.size())));
}

std::string Copy(std::string_view s, std::size_t pos, std::size_t count) {
  // The count is not shortened for this: position 0 with count 2 still gives the first two
  // characters.
  if (pos < 1) pos = 1;
  if (pos > s.size()) return {};
  return std::string(s.substr(pos - 1, count));
}

std::size_t Pos(std::string_view sub, std::string_view s) {
  if (sub.empty()) return 0;
  auto at = s.find(sub);
  return at == std::string_view::npos ? 0 : at + 1;
}

void Insert(std::string_view src, std::string& s, std::size_t pos, std::size_t max) {
  if (pos < 1) pos = 1;
  if (pos > s.size() + 1) pos = s.size() + 1;
  s.insert(pos - 1, src);
  // The end of the text is what gets lost: X inserted at 1 into ABC with max 3 gives XAB.
  if (s.size() > max) s.resize(max);
}

void Delete(std::string& s, std::size_t pos, std::size_t count) {
  // One past the end is a valid cursor place with nothing to delete, so Del there changes nothing.
  if (pos < 1 || pos > s.size()) return;
  s.erase(pos - 1, count);
}

std::string PadRight(std::string_view s, std::size_t width) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), ' ');
  return r;
}

std::string PadLeft(std::string_view s, std::size_t width) {
  std::string r;
  if (s.size() < width) r.assign(width - s.size(), ' ');
  r.append(s);
  return r;
}

std::string Field(std::string_view s, std::size_t width) { return Cut(PadRight(s, width), width); }

std::string ZeroPad(long n, std::size_t width) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  // The sign comes on top of the width: -5 with width 3 gives -005.
  return n < 0 ? "-" + digits : digits;
}

std::optional<long> ParseNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::size_t start = (s[0] == '+' || s[0] == '-') ? 1 : 0;
  if (start == s.size()) return std::nullopt;
  // from_chars would stop quietly at a letter, so each character is checked first.
  for (std::size_t i = start; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  long value = 0;
  auto digits = s.substr(start);
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Only digits get this far, so a failure means that the number does not fit a long.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  return s[0] == '-' ? -value : value;
}

long NumberOrZero(std::string_view s) { return ParseNumber(s).value_or(0); }

std::string TrimBlanks(std::string_view s) {
  auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string WithoutTrailingBlanks(std::string_view s) {
  auto last = s.find_last_not_of(' ');
  return std::string(s.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string UpCaseText(std::string_view s) {
  std::string r(s);
  for (auto& c : r) c = static_cast<char>(UpCase(static_cast<std::uint8_t>(c)));
  return r;
}

std::vector<std::string> WrapWords(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::string line;
  for (std::string_view word : words) {
    if (word.empty()) continue;
    // The 1 is the blank between words: at width 7, "AB CD" and EF would need 8.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      // A moved-from string has no certain content, so it is emptied before reuse.
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // A word longer than a line fills lines of its own.
    while (line.size() + word.size() > width) {
      // The line is empty here: at width 4, ABCDEFGHIJ fills ABCD and EFGH, and IJ begins a line
      // the next word may join.
      const std::size_t room = width - line.size();
      line += word.substr(0, room);
      word.remove_prefix(room);
      lines.push_back(std::move(line));
      line.clear();
    }
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> WrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    // Two blanks in a row give an empty word, which the other form skips.
    words.emplace_back(text.substr(0, blank));
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
  }
  return WrapWords(words, width);
}

}  // namespace zvk
