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

}  // namespace

void RecoverInterruptedRebuild(const Station& st) {
  // What a replacement that a crash interrupted left of any station file
  // is removed: the file it was to replace is still whole.
  for (const auto& name : StationFileNames(st))
    ::unlink(WithSuffix(FolderFile(st, name), kReplacementSuffix).c_str());
  // The ready copy carries the name the log had, in its case.
  const auto ready = StationFile(st, ".LOG" + std::string(kReadyLogSuffix));
  if (!FileExists(ready)) return;
  const auto ready_log = ready.parent_path() /
                         ready.filename().string().substr(0, ready.filename().string().size() -
                                                                 kReadyLogSuffix.size());
  if (FileExists(ready_log)) {
    ::unlink(ready.c_str());
    return;
  }
  Rename(ready, ready_log);
  SyncFolder(ready_log.parent_path());
}

void WriteLogDurably(Station& st, const std::function<void(TextFileWriter&)>& write_qsos,
                     const RebuildObserver& observe) {
  auto at = [&](RebuildPoint point) {
    if (observe) observe(point);
  };
  const auto log = StationFile(st, ".LOG");
  const auto backup = StationFile(st, ".BAK");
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

  if (FileExists(log)) {
    ::unlink(backup.c_str());
    at(RebuildPoint::OldBackupRemoved);
    if (::rename(log.c_str(), backup.c_str()) != 0) {
      int error = errno;
      ::unlink(ready.c_str());
      ThrowIoError("rename", DisplayName(log), error);
    }
    at(RebuildPoint::OldLogMoved);
  }
  Rename(ready, log);
  at(RebuildPoint::NewLogMoved);
  SyncFolder(log.parent_path());
  at(RebuildPoint::Done);
}

void ReplaceLogWithRebuild(Station& st, const RebuildObserver& observe) {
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
