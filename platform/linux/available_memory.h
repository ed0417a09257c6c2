#pragma once
// How much memory the program can count on.
#include <cstddef>

namespace zvk::platform::posix {

// What the system has available, within the process's address-space and
// data limits, at most 1 GiB.
std::size_t AvailableMemory();

}  // namespace zvk::platform::posix
