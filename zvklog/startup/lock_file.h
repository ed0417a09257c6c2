#pragma once
// The lock of a station folder where the kernel cannot lock it (flock fails
// on some network file systems): a file made exclusively (O_EXCL) that names
// the run holding the folder. It is taken over only when that run's process
// is gone; a killed run leaves it behind, and the next start takes it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "zvklog/model/station_files.h"

namespace zvk {

// A process, told apart from a later one of the same number: its number,
// its start time since boot, the boot and the machine.
struct ProcessIdentity {
  long pid = 0;
  std::string start_time;
  std::string boot_id;
  std::string host;

  static ProcessIdentity Own();
  // A process of this machine by its number.
  static ProcessIdentity Of(long pid);
  // One line: "pid start-time boot-id host".
  std::string Text() const;
  static std::optional<ProcessIdentity> Parse(const std::string& text);
  bool operator==(const ProcessIdentity&) const = default;
};

// Whether the process is known to have ended: on this machine, when no
// process of its number runs (or only a zombie, or a later one of the same
// number), or the machine was booted since. A process of another machine
// is never known to have ended.
bool HasEnded(const ProcessIdentity& process);

enum class LockFileAttempt {
  Taken,
  Held,        // by a running process; holder says which
  Unwritable,  // the folder takes no new file (read-only, no permission)
};

// One attempt to take the lock file: made exclusively with this process's
// identity. A lock file whose process has ended is removed and made anew;
// so is one that names no process (its maker was killed before it wrote a
// line) when take_unreadable says so. Other errors are fatal IoErrors.
LockFileAttempt TryTakeLockFile(const std::filesystem::path& file, bool take_unreadable,
                                std::optional<ProcessIdentity>& holder);

// Removes the lock file if it still names this process.
void ReleaseLockFile(const std::filesystem::path& file);

}  // namespace zvk
