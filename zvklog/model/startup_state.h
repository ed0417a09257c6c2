#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "zvklog/model/record_limits.h"

namespace zvk {

// How the station folder is kept from a second run: by the kernel's lock,
// by a lock file where the kernel cannot lock it, or not at all where the
// folder takes no lock file either.
enum class FolderLocking { Kernel, LockFile, Unlocked };

// The state of the start-up sequence and the memory check.
struct StartupState {
  FolderLocking Locking = FolderLocking::Kernel;
  std::uint16_t QsoCapacity = 0;
  // The memory the program may still take for QSO records and index
  // entries: measured once, then counted (memory_account.h).
  std::optional<std::size_t> FreeMemory;
  int SetupState = 0;
  int LoadedValueCount = 0;
  bool KeepPreviousSetup = false;
  bool ExistingLogFound = false;
  // The screen row of the next setup summary line and of the start-up
  // messages that follow the setup dialogs.
  int SetupRow = 11;
};

}  // namespace zvk
