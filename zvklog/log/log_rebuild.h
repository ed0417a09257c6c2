#pragma once
// Replacing the log by a rebuilt one (at start-up, from the log itself),
// so that a crash at any instant leaves a complete copy of every logged
// QSO: the new log is written through a FileReplacement and, once synced,
// given its ready name; after that the old log becomes the backup and the
// new one the log.
#include <filesystem>
#include <functional>

#include "common/text_file.h"
#include "zvklog/model/station.h"

namespace zvk {

// The instants between the steps of the rebuild, in order.
enum class RebuildPoint {
  NewLogStarted,    // the temporary new log holds its header, not yet synced
  NewLogWritten,    // every line written, not yet synced
  NewLogReady,      // the synced new log has its ready name
  OldBackupRemoved,
  OldLogMoved,      // the old log is the backup; there is no log
  NewLogMoved,      // the new log is the log
  Done,             // the folder synced
};
// Called at each point; tests stop the process there.
using RebuildObserver = std::function<void(RebuildPoint)>;

// The suffix of the new log once it is complete and synced, before it
// takes the log's name (while it is written it is a FileReplacement's).
inline constexpr std::string_view kReadyLogSuffix = ".zvk-ready";

// Finishes or drops a rebuild that a crash interrupted: a ready new log
// without a log becomes the log, in the case of its name; beside a log it
// is removed. The unfinished new file of any station file's replacement is
// removed. Run it before looking for the log.
void RecoverInterruptedRebuild(const Station& st);

// Writes a new log: the fresh header, then what write_qsos writes, under
// the temporary name; syncs it; then an existing log becomes the backup
// (replacing an older one) and the new log takes its place. When the old
// log cannot be moved to the backup name it stays untouched and the program
// ends with an IoError. Shared by every rebuild of the log.
void WriteLogDurably(Station& st, const std::function<void(TextFileWriter&)>& write_qsos,
                     const RebuildObserver& observe = {});

// The new log with a fresh header at start-up. When a log exists (or was found at the
// check of the existing log), its QSOs are read back into it and into
// memory, scored again, and the old log becomes the backup. When the old
// log cannot be read it stays untouched and the program ends with an IoError.
void ReplaceLogWithRebuild(Station& st, const RebuildObserver& observe = {});

}  // namespace zvk
