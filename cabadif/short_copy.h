#pragma once
// Copying the short texts of a record (a few characters each) without a
// call per text: two overlapping fixed-size moves cover every length up to
// 16, and nothing is read outside the text.
#include <cstring>
#include <string_view>

namespace zvk::cabadif {

// Copies text to `to` and returns the end of the copy.
inline char* CopyShort(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
  return to + n;
}

}  // namespace zvk::cabadif
