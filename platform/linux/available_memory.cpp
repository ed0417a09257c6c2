/*
 * Lowers a starting cap by each bound in turn, so the smallest wins; if meminfo cannot be opened
 * or a limit queried, that bound is skipped.
 */
#include "platform/linux/available_memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace zvk::platform::posix {

std::size_t AvailableMemory() {
  constexpr std::size_t kCap = std::size_t{1} << 30;
  std::size_t available = kCap;
  std::ifstream meminfo("/proc/meminfo");
  for (std::string name; meminfo >> name;) {
    std::size_t kilobytes = 0;
    meminfo >> kilobytes;
    if (name == "MemAvailable:") {
      available = std::min(available, kilobytes * 1024);
      break;
    }
    // Drops the unit after the number; otherwise it would be read as the next name and the failed
    // number would end the loop.
    meminfo.ignore(256, '\n');
  }
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      available = std::min<std::size_t>(available, limit.rlim_cur / 2);  // half: the program's own code and data use the rest
  }
  return available;
}

}  // namespace zvk::platform::posix
