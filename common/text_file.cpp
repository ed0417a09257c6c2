#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/exits.h"

namespace zvk {
namespace {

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

int OpenOrThrow(const std::filesystem::path& file, int flags, const char* action,
                const std::string& name) {
  int fd;
  do {
    fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowIoError(action, name);
  return fd;
}

void SyncOrThrow(int fd, const std::string& name) {
  if (::fsync(fd) != 0 && errno != EINVAL) ThrowIoError("write", name);
}

}  // namespace

std::string DisplayName(const std::filesystem::path& file) { return file.filename().string(); }

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t max_line) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, std::min(max_line, line.size())));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      std::size_t max_line) {
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      ThrowIoError("read", DisplayName(file), error);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return SplitTextLines(text, max_line);
}

TextLineReader::TextLineReader(std::filesystem::path file, std::size_t max_line)
    : file_(std::move(file)), max_line_(max_line) {
  do {
    fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  struct stat info {};
  if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
  }
}

TextLineReader::~TextLineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextLineReader::Fill() {
  constexpr std::size_t kChunk = 65536;
  buffer_.erase(0, start_);
  start_ = 0;
  std::size_t kept = buffer_.size();
  buffer_.resize(kept + kChunk);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data() + kept, kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowIoError("read", DisplayName(file_));
    buffer_.resize(kept + static_cast<std::size_t>(n));
    return n > 0;
  }
}

bool TextLineReader::Next(std::string& line) {
  if (fd_ < 0) return false;
  line.clear();
  // The first max_line + 1 characters decide the line: one more than the
  // maximum tells whether a CR at the cut belongs to the line end.
  bool any = false;
  std::size_t length = 0;
  for (;;) {
    if (start_ == buffer_.size() && !Fill()) break;
    any = true;
    auto end = buffer_.find('\n', start_);
    std::size_t stop = end == std::string::npos ? buffer_.size() : end;
    std::size_t room = max_line_ + 1 > line.size() ? max_line_ + 1 - line.size() : 0;
    line.append(buffer_, start_, std::min(room, stop - start_));
    length += stop - start_;
    start_ = stop;
    if (end != std::string::npos) {
      ++start_;
      break;
    }
  }
  if (!any) return false;
  if (length == line.size() && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > max_line_) line.resize(max_line_);
  return true;
}

TextFileWriter::TextFileWriter(std::filesystem::path file, Mode mode, std::string reported_name)
    : file_(std::move(file)),
      name_(reported_name.empty() ? DisplayName(file_) : std::move(reported_name)) {
  int flags = O_WRONLY | O_CREAT | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  fd_ = OpenOrThrow(file_, flags, mode == Mode::Append ? "write" : "create", name_);
}

TextFileWriter::~TextFileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void TextFileWriter::Write(std::string_view text) { pending_.append(text); }

void TextFileWriter::WriteLine(std::string_view line) {
  pending_.append(line);
  pending_.append("\r\n");
}

void TextFileWriter::Flush() {
  if (fd_ < 0) return;
  WriteAll(fd_, pending_, name_);
  pending_.clear();
}

void TextFileWriter::Close(bool sync) {
  if (fd_ < 0) return;
  Flush();
  if (sync) SyncOrThrow(fd_, name_);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowIoError("write", name_);
}

void AppendLinesDurably(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  int fd;
  do {
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowIoError("write", DisplayName(file));
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    int error = errno;
    ::close(fd);
    ThrowIoError("write", DisplayName(file), error);
  }
  std::string data;
  for (const auto& line : lines) {
    data += line;
    data += "\r\n";
  }
  std::string_view rest = data;
  int error = 0;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (error != 0) {
    if (::ftruncate(fd, before.st_size) == 0) ::fsync(fd);
    ::close(fd);
    ThrowIoError("write", DisplayName(file), error);
  }
  if (::close(fd) != 0 && errno != EINTR) ThrowIoError("write", DisplayName(file));
  // A log that this append created needs its folder entry on disk as well.
  if (before.st_size == 0) SyncFolder(file.parent_path());
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void ReplaceFileDurably(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  auto temporary = file;
  temporary += ".new";
  try {
    {
      TextFileWriter writer(temporary, TextFileWriter::Mode::Create);
      for (const auto& line : lines) writer.WriteLine(line);
      writer.Close(/*sync=*/true);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) ThrowIoError("rename", DisplayName(file));
  } catch (IoError& error) {
    // The user knows the file, not its temporary name; leave no half file.
    ::unlink(temporary.c_str());
    error.file = DisplayName(file);
    throw;
  }
  SyncFolder(file.parent_path());
}

void ClearFileAttributes(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  ::chmod(file.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

}  // namespace zvk
