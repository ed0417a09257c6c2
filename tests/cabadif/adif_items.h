#pragma once
// A strict reader of ADIF items for the tests and fuzz targets: every
// "<NAME:n>" must be followed by exactly n characters, none of them a
// control character, and then a blank, a CR or the end.
#include <cstddef>
#include <string_view>

namespace zvk::testing {

// The number of "<EOR>" in the text, or -1 when an item is malformed.
inline long CountWellFormedRecords(std::string_view text) {
  long records = 0;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    auto close = text.find('>', at);
    if (close == std::string_view::npos) return -1;
    std::string_view tag = text.substr(at + 1, close - at - 1);
    at = close + 1;
    if (tag == "EOR") ++records;
    if (tag == "EOR" || tag == "EOH") continue;
    auto colon = tag.find(':');
    if (colon == std::string_view::npos || colon + 1 == tag.size()) return -1;
    std::size_t length = 0;
    for (char c : tag.substr(colon + 1)) {
      if (c < '0' || c > '9') return -1;
      length = length * 10 + static_cast<std::size_t>(c - '0');
      if (length > text.size()) return -1;
    }
    if (tag.size() - colon > 2 && tag[colon + 1] == '0') return -1;  // no leading zeros
    std::size_t end = at + length;
    if (end > text.size()) return -1;
    if (end < text.size() && text[end] != ' ' && text[end] != '\r') return -1;
    for (char c : text.substr(at, length))
      if (static_cast<unsigned char>(c) < 32 || c == 127) return -1;
    at = end;
  }
  return records;
}

}  // namespace zvk::testing
