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

}  // namespace

std::filesystem::path RebuildWorkFile(const Station& st) { return StationFile(st, ".LOG.tmp"); }
std::filesystem::path RebuildReadyFile(const Station& st) { return StationFile(st, ".LOG.new"); }

void RecoverInterruptedRebuild(const Station& st) {
  ::unlink(RebuildWorkFile(st).c_str());
  auto ready = RebuildReadyFile(st);
  if (!FileExists(ready)) return;
  auto log = StationFile(st, ".LOG");
  if (FileExists(log)) {
    ::unlink(ready.c_str());
    return;
  }
  Rename(ready, log);
  SyncFolder(log.parent_path());
}

void WriteLogDurably(Station& st, const std::function<void(TextFileWriter&)>& write_qsos,
                     const RebuildObserver& observe) {
  auto at = [&](RebuildPoint point) {
    if (observe) observe(point);
  };
  const auto log = StationFile(st, ".LOG");
  const auto backup = StationFile(st, ".BAK");
  const auto work = RebuildWorkFile(st);
  const auto ready = RebuildReadyFile(st);
  {
    TextFileWriter writer(work, TextFileWriter::Mode::Create, DisplayName(log));
    for (const auto& line : LogHeaderLines(st)) writer.WriteLine(line);
    writer.Flush();
    at(RebuildPoint::NewLogStarted);
    write_qsos(writer);
    writer.Flush();
    at(RebuildPoint::NewLogWritten);
    writer.Close(/*sync=*/true);
  }
  at(RebuildPoint::NewLogSynced);
  Rename(work, ready);
  at(RebuildPoint::NewLogReady);

  if (FileExists(log)) {
    ClearFileAttributes(backup);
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
  std::optional<std::vector<std::string>> old_lines;
  if (st.startup.ExistingLogFound || FileExists(log)) {
    old_lines = ReadTextLines(log, kLogReadLineMax);
    if (!old_lines) ThrowIoError("read", DisplayName(log));
  }
  WriteLogDurably(
      st,
      [&](TextFileWriter& writer) {
        if (old_lines) ReadBackLog(st, *old_lines, writer);
      },
      observe);
}

}  // namespace zvk
