#pragma once
// How many bytes this process has read through read() so far, from
// /proc/self/io: a test of a reader that must stop early compares it before
// and after.
#include <fstream>
#include <string>

namespace zvk::testing {

inline long long BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    io >> value;
    if (key == "rchar:") return value;
  }
  return -1;
}

}  // namespace zvk::testing
