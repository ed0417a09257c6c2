#pragma once
// Replacing the log by a rebuilt one (at start-up from the log itself, or
// from memory after an edit), so that at every instant the log's name holds
// a whole log: the new log is written through a FileReplacement and, once
// synced, given its ready name; then the old log becomes the backup as well
// (a second name on it), and the new one is renamed over the log.
#include <filesystem>
#include <functional>

#include "common/text_file.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The instants between the steps of the rebuild, in order.
enum class RebuildPoint {
  NewLogStarted,    // the temporary new log holds its header, not yet synced
  NewLogWritten,    // every line written, not yet synced
  NewLogReady,      // the synced new log has its ready name
  OldLogKept,       // the old log is the log and the backup
  NewLogMoved,      // the new log is the log, the old one the backup
  Done,             // the folder synced
};
// Called at each point; tests stop the process there.
using RebuildObserver = std::function<void(RebuildPoint)>;

// The suffix of the new log once it is complete and synced, before it
// takes the log's name (while it is written it is a FileReplacement's).
inline constexpr std::string_view kReadyLogSuffix = ".zvk-ready";

// Finishes a rebuild that a crash interrupted: a ready new log becomes the
// log, in the case of its name, and a log it replaces the backup. The
// unfinished new file of any station file's replacement is removed. Run it
// before looking for the log.
void RecoverInterruptedRebuild(const RunState& st);

// Writes a new log: the fresh header, then what write_qsos writes, under
// the temporary name; syncs it; then an existing log becomes the backup
// (replacing an older one) and the new log takes its place. When the backup
// cannot be made the old log stays untouched and the program ends with an
// IoError. Shared by every rebuild of the log.
void WriteLogDurably(RunState& st, const std::function<void(TextFileWriter&)>& write_qsos,
                     const RebuildObserver& observe = {});

// The new log with a fresh header at start-up. When a log exists (or was found at the
// check of the existing log), its QSOs are read back into it and into
// memory, scored again, and the old log becomes the backup. When the old
// log cannot be read it stays untouched and the program ends with an IoError.
void ReplaceLogWithRebuild(RunState& st, const RebuildObserver& observe = {});

}  // namespace zvk
