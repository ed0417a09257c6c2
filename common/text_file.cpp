#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "common/disk_sync.h"
#include "common/exits.h"

namespace zvk {
namespace {

// open() errors of our own: something other than a regular file is there,
// or a link where links are not followed.
constexpr int kNotRegularFile = -1;
constexpr int kLinkNotFollowed = -2;
// Written pieces are handed to the file once they reach this size.
constexpr std::size_t kWriteChunk = 65536;
constexpr std::size_t kReadChunk = 65536;

[[noreturn]] void ThrowFileError(const char* action, const std::string& name, int error) {
  if (error == kNotRegularFile) throw IoError{action, name, EINVAL, "not a regular file"};
  if (error == kLinkNotFollowed || error == ELOOP)
    throw IoError{action, name, ELOOP, "a symbolic link, which is not followed"};
  ThrowIoError(action, name, error);
}

int OpenRetrying(const std::filesystem::path& file, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(file.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens a file without waiting for a FIFO's other end, and keeps it only
// when it is a regular file. The descriptor, or -1 with the reason in error.
int OpenRegularFile(const std::filesystem::path& file, int flags, int& error, mode_t mode = 0) {
  int fd = OpenRetrying(file, flags | O_NONBLOCK, mode);
  if (fd < 0) {
    // A FIFO without a reader cannot be opened for writing at all.
    error = errno == ENXIO ? kNotRegularFile : errno;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
    ::close(fd);
    return -1;
  }
  // A regular file never blocks; the flag would only hide a changed file.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  error = 0;
  return fd;
}

void WriteAll(int fd, std::string_view data, const std::string& name) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowIoError("write", name);
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Every sync of a file or a folder goes through here. A descriptor that
// cannot be synced (EINVAL: not a file that has a disk) counts as synced.
bool Synced(int fd) { return SyncToDisk(fd) == 0 || errno == EINVAL; }

void SyncOrThrow(int fd, const std::string& name) {
  if (!Synced(fd)) ThrowIoError("write", name);
}

}  // namespace

std::string DisplayName(const std::filesystem::path& file) { return file.filename().string(); }

// --- Reading ------------------------------------------------------------------

namespace {

// The first CR or LF in data from `from`, or npos. Each is looked for with
// memchr in windows that grow along the line: a short line costs one small
// window, and the rest of a long one is passed at memchr's speed.
std::size_t FindLineEnd(std::string_view data, std::size_t from) {
  constexpr std::size_t kFirstWindow = 64;
  constexpr std::size_t kLargestWindow = 16384;
  std::size_t window = kFirstWindow;
  while (from < data.size()) {
    const std::size_t n = std::min(window, data.size() - from);
    const char* p = data.data() + from;
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const std::size_t before_lf = lf ? static_cast<std::size_t>(lf - p) : n;
    if (const auto* cr = static_cast<const char*>(std::memchr(p, '\r', before_lf)))
      return from + static_cast<std::size_t>(cr - p);
    if (lf) return from + before_lf;
    from += n;
    window = std::min(2 * window, kLargestWindow);
  }
  return std::string_view::npos;
}

}  // namespace

std::size_t LineCutter::Feed(std::string_view data) {
  if (ended_) {
    line_.clear();
    started_ = ended_ = false;
  }
  std::size_t at = 0;
  // What follows a CR that ended the line before: a LF, or CR LF, belongs
  // to that line end.
  while (at < data.size() && (after_cr_ || second_cr_)) {
    const char c = data[at];
    const bool was_second = second_cr_;
    after_cr_ = second_cr_ = false;
    if (c == '\n') {
      ++at;
      break;
    }
    if (was_second) {
      // The second CR is no part of a CR CR LF: it ended an empty line.
      started_ = ended_ = after_cr_ = true;
      return at;
    }
    if (c != '\r') break;
    second_cr_ = true;
    ++at;
  }
  const std::size_t end = FindLineEnd(data, at);
  const std::size_t stop = end == std::string_view::npos ? data.size() : end;
  if (stop > at) started_ = true;
  // Only what the line can hold is kept; the rest of it is passed over.
  const std::size_t room = max_line_ > line_.size() ? max_line_ - line_.size() : 0;
  line_.append(data.substr(at, std::min(room, stop - at)));
  if (end == std::string_view::npos) return data.size();
  started_ = ended_ = true;
  after_cr_ = data[end] == '\r';
  return end + 1;
}

void LineCutter::Take(std::string& line) {
  line = line_;
  line_.clear();
  started_ = ended_ = second_cr_ = false;
}

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t max_line) {
  std::vector<std::string> lines;
  LineCutter cutter(max_line);
  std::string line;
  while (!text.empty()) {
    text.remove_prefix(cutter.Feed(text));
    if (cutter.Ended()) {
      cutter.Take(line);
      lines.push_back(line);
    }
  }
  if (cutter.Started()) {
    cutter.Take(line);
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      std::size_t max_line, std::size_t max_lines) {
  TextLineReader reader(file, max_line);
  if (!reader.IsOpen()) return std::nullopt;
  return ReadLines(reader, max_lines);
}

std::vector<std::string> ReadLines(TextLineReader& reader, std::size_t max_lines) {
  std::vector<std::string> lines;
  for (std::string line; lines.size() < max_lines && reader.Next(line);) lines.push_back(line);
  return lines;
}

TextLineReader::TextLineReader(std::filesystem::path file, std::size_t max_line)
    : file_(std::move(file)), cutter_(max_line) {
  fd_ = OpenRegularFile(file_, O_RDONLY, open_error_);
}

TextLineReader::~TextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string UnreadFileNotice(std::string_view name, NotOpened why) {
  const std::string quoted = "\"" + std::string(name) + "\"";
  switch (why) {
    case NotOpened::Missing: return "FILE " + quoted + " IS NOT FOUND";
    case NotOpened::Folder: return quoted + " IS A FOLDER";
    case NotOpened::OtherThanAFile: return quoted + " IS NOT A FILE";
    case NotOpened::NoAccess: break;
  }
  return quoted + " CANNOT BE READ";
}

NotOpened TextLineReader::WhyNotOpen() const {
  if (!IsRefused()) return NotOpened::Missing;
  if (open_error_ == EISDIR) return NotOpened::Folder;
  if (open_error_ == kNotRegularFile) return NotOpened::OtherThanAFile;
  return NotOpened::NoAccess;
}

void TextLineReader::ThrowOpenFailure() const {
  ThrowFileError("read", DisplayName(file_), open_error_ == 0 ? EBADF : open_error_);
}

bool TextLineReader::Next(std::string& line) {
  if (fd_ < 0) return false;
  for (;;) {
    if (start_ == buffer_.size()) {
      buffer_.resize(kReadChunk);
      ssize_t n;
      do {
        n = ::read(fd_, buffer_.data(), buffer_.size());
      } while (n < 0 && errno == EINTR);
      if (n < 0) ThrowIoError("read", DisplayName(file_));
      buffer_.resize(static_cast<std::size_t>(n));
      start_ = 0;
      if (n == 0) {
        if (!cutter_.Started()) return false;
        cutter_.Take(line);
        return true;
      }
    }
    start_ += cutter_.Feed(std::string_view(buffer_).substr(start_));
    if (cutter_.Ended()) {
      cutter_.Take(line);
      return true;
    }
  }
}

// --- Writing ------------------------------------------------------------------

void TextFileWriter::Write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kWriteChunk) Flush();
}

void TextFileWriter::WriteLine(std::string_view line) {
  pending_.append(line);
  Write("\r\n");
}

void TextFileWriter::Flush() {
  WriteAll(fd_, pending_, name_);
  pending_.clear();
}

namespace {

int CreateExclusively(const std::filesystem::path& file, const std::string& name) {
  // What a crash left under the name goes unopened: a link there is
  // removed, not followed. What is there and cannot be removed (a folder)
  // is what stands in the way, and is named.
  if (struct stat there {}; ::unlink(file.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    if (::lstat(file.c_str(), &there) == 0) ThrowIoError("create", DisplayName(file), error);
  }
  int fd = OpenRetrying(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) ThrowIoError("create", name);
  return fd;
}

}  // namespace

FileReplacement::FileReplacement(std::filesystem::path file, std::string reported_name)
    : file_(std::move(file)),
      temporary_(file_.string() + std::string(kReplacementSuffix)),
      writer_(-1, reported_name.empty() ? DisplayName(file_) : std::move(reported_name)) {
  writer_.fd_ = CreateExclusively(temporary_, writer_.name_);
}

FileReplacement::~FileReplacement() {
  if (writer_.fd_ >= 0) ::close(writer_.fd_);
  if (!committed_) ::unlink(temporary_.c_str());
}

void FileReplacement::CommitAs(const std::filesystem::path& name) {
  const std::string& reported = writer_.name_;
  writer_.Flush();
  SyncOrThrow(writer_.fd_, reported);
  int fd = writer_.fd_;
  writer_.fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowIoError("write", reported);
  if (::rename(temporary_.c_str(), name.c_str()) != 0) ThrowIoError("rename", reported);
  committed_ = true;
  SyncFolder(name.parent_path());
}

void ReplaceFileDurably(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  FileReplacement replacement(file);
  for (const auto& line : lines) replacement.writer().WriteLine(line);
  replacement.Commit();
}

void CopyFileDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  int error = 0;
  const int fd = OpenRegularFile(from, O_RDONLY, error);
  if (fd < 0) ThrowFileError("read", DisplayName(from), error);
  try {
    FileReplacement replacement(to);
    std::string chunk(kReadChunk, '\0');
    for (;;) {
      const ssize_t n = ::read(fd, chunk.data(), chunk.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowIoError("read", DisplayName(from));
      if (n == 0) break;
      replacement.writer().Write(std::string_view(chunk).substr(0, static_cast<std::size_t>(n)));
    }
    replacement.Commit();
  } catch (const IoError&) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

bool AppendableFileExists(const std::filesystem::path& file) {
  int error = 0;
  int fd = OpenRegularFile(file, O_WRONLY | O_APPEND | O_NOFOLLOW, error);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (error == ENOENT) return false;
  ThrowFileError("write", DisplayName(file), error);
}

void AppendLinesDurably(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  AppendTextDurably(file, text);
}

namespace {

enum class OpenFailure { Fatal, Skip };

// Appends, syncs and closes; false when the file could not be opened and
// that is to be skipped. Creates the file when flags ask for it.
bool AppendText(const std::filesystem::path& file, std::string_view text, int flags, OpenFailure on_open) {
  int error = 0;
  int fd = OpenRegularFile(file, O_WRONLY | O_APPEND | O_NOFOLLOW | flags, error, 0644);
  if (fd < 0) {
    if (on_open == OpenFailure::Skip) return false;
    ThrowFileError("write", DisplayName(file), error);
  }
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    error = errno;
    ::close(fd);
    ThrowIoError("write", DisplayName(file), error);
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0 && !Synced(fd)) error = errno;
  if (error != 0) {
    if (::ftruncate(fd, before.st_size) == 0) Synced(fd);
    ::close(fd);
    ThrowIoError("write", DisplayName(file), error);
  }
  if (::close(fd) != 0 && errno != EINTR) ThrowIoError("write", DisplayName(file));
  // A file that this append created needs its folder entry on disk as well.
  if (before.st_size == 0) SyncFolder(file.parent_path());
  return true;
}

}  // namespace

void AppendTextDurably(const std::filesystem::path& file, std::string_view text) {
  AppendText(file, text, O_CREAT, OpenFailure::Fatal);
}

bool AppendLineIfOpenable(const std::filesystem::path& file, std::string_view line) {
  return AppendText(file, std::string(line) + "\r\n", 0, OpenFailure::Skip);
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Synced(fd);
  ::close(fd);
}

}  // namespace zvk
