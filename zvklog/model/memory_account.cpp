/*
 * Keeps a running count of free memory, measured once by whichever function here is called first.
 */
#include "zvklog/model/memory_account.h"

#include <algorithm>
#include <limits>

namespace zvk {

std::size_t FreeMemory(RunState& st) {
  auto& free = st.startup.FreeMemory;
  if (!free) {
    const auto& measure = st.platform().available_memory;
    free = measure ? measure() : std::numeric_limits<std::size_t>::max();
  }
  return *free;
}

bool TakeMemory(RunState& st, std::size_t bytes) {
  if (FreeMemory(st) < bytes) return false;
  *st.startup.FreeMemory -= bytes;
  return true;
}

void ReturnMemory(RunState& st, std::size_t bytes) {
  const std::size_t free = FreeMemory(st);
  // Capped at the largest value: without a measure the count starts there, and returning more than
  // was taken would wrap to a small number.
  st.startup.FreeMemory = free + std::min(bytes, std::numeric_limits<std::size_t>::max() - free);
}

}  // namespace zvk
