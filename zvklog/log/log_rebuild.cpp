#include "zvklog/log/log_rebuild.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/exits.h"
#include "common/text_file.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_header.h"

namespace zvk {
namespace {

bool FileExists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

void Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowIoError("rename", DisplayName(from));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  return file.string() + std::string(suffix);
}

// The old log is made the backup while it keeps its own name: a second name
// on the same file, put over the backup's name by a rename. Where the file
// system has no hard links, a copy takes its place.
void KeepAsBackup(const std::filesystem::path& log, const std::filesystem::path& backup) {
  const auto linked = WithSuffix(backup, kReplacementSuffix);
  ::unlink(linked.c_str());
  if (::link(log.c_str(), linked.c_str()) != 0) {
    CopyFileDurably(log, backup);
    return;
  }
  if (::rename(linked.c_str(), backup.c_str()) != 0) {
    const int error = errno;
    ::unlink(linked.c_str());
    ThrowIoError("rename", DisplayName(backup), error);
  }
  SyncFolder(backup.parent_path());
}

// The last steps of a rebuild, from a synced ready new log on: the old log
// also becomes the backup, then the new one is renamed over it. At every
// instant the log's name holds a whole log, the old or the new one. When
// the backup cannot be made, the ready log is dropped and the old log
// stays, untouched.
void PutReadyLogInPlace(const std::filesystem::path& ready, const std::filesystem::path& log,
                        const std::filesystem::path& backup,
                        const std::function<void(RebuildPoint)>& at) {
  if (FileExists(log)) {
    try {
      KeepAsBackup(log, backup);
    } catch (const IoError&) {
      ::unlink(ready.c_str());
      throw;
    }
    at(RebuildPoint::OldLogKept);
  }
  Rename(ready, log);
  at(RebuildPoint::NewLogMoved);
  SyncFolder(log.parent_path());
  at(RebuildPoint::Done);
}

}  // namespace

void RecoverInterruptedRebuild(const RunState& st) {
  // What a replacement that a crash interrupted left of any station file
  // is removed: the file it was to replace is still whole.
  for (const auto& name : StationFileNames(st))
    ::unlink(WithSuffix(FolderFile(st, name), kReplacementSuffix).c_str());
  // A ready new log is whole: it was synced before it got its name. The
  // rebuild it belongs to is finished; it carries the name the log had, in
  // its case.
  const auto ready = StationFile(st, ".LOG" + std::string(kReadyLogSuffix));
  if (!FileExists(ready)) return;
  const std::string ready_name = ready.filename().string();
  const auto log = ready.parent_path() / ready_name.substr(0, ready_name.size() - kReadyLogSuffix.size());
  PutReadyLogInPlace(ready, log, StationFile(st, ".BAK"), [](RebuildPoint) {});
}

void WriteLogDurably(RunState& st, const std::function<void(TextFileWriter&)>& write_qsos,
                     const RebuildObserver& observe) {
  auto at = [&](RebuildPoint point) {
    if (observe) observe(point);
  };
  const auto log = StationFile(st, ".LOG");
  const auto ready = WithSuffix(log, kReadyLogSuffix);
  {
    FileReplacement replacement(log);
    auto& writer = replacement.writer();
    for (const auto& line : LogHeaderLines(st)) writer.WriteLine(line);
    writer.Flush();
    at(RebuildPoint::NewLogStarted);
    write_qsos(writer);
    writer.Flush();
    at(RebuildPoint::NewLogWritten);
    replacement.CommitAs(ready);
  }
  at(RebuildPoint::NewLogReady);
  PutReadyLogInPlace(ready, log, StationFile(st, ".BAK"), at);
}

void ReplaceLogWithRebuild(RunState& st, const RebuildObserver& observe) {
  RecoverInterruptedRebuild(st);
  const auto log = StationFile(st, ".LOG");
  std::optional<TextLineReader> old_log;
  if (st.startup.ExistingLogFound || FileExists(log)) {
    old_log.emplace(log, kLogReadLineMax);
    if (!old_log->IsOpen()) old_log->ThrowOpenFailure();
  }
  WriteLogDurably(
      st,
      [&](TextFileWriter& writer) {
        if (!old_log) return;
        std::string skipped =
            ReadBackLog(st, [&](std::string& line) { return old_log->Next(line); }, writer);
        // Kept before the old log becomes the backup: a crash before the
        // new log takes over repeats them rather than losing them.
        KeepSkippedLines(st, skipped);
      },
      observe);
}

}  // namespace zvk
