#pragma once
// The free memory of the run, measured once and then kept by counting what
// the program allocates and frees for QSO records and worked-calls index
// entries, so that storing a QSO asks the system nothing.
#include <cstddef>

#include "zvklog/model/run_state.h"

namespace zvk {

// Memory counted for one QSO record and for one worked-calls index entry.
inline constexpr std::size_t kQsoRecordBytes = 56;
inline constexpr std::size_t kIndexEntryBytes = 32;

// The free memory left; the first call measures it.
std::size_t FreeMemory(RunState& st);
// Counts bytes as taken; false, taking nothing, when fewer are left.
bool TakeMemory(RunState& st, std::size_t bytes);
// Counts bytes as free again.
void ReturnMemory(RunState& st, std::size_t bytes);

}  // namespace zvk
