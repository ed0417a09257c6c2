#pragma once
// Text files of single-byte lines. Lines are written with CR LF; on reading,
// CR LF, LF, CR alone and CR CR LF (CR LF written once more through a text
// mode) each end a line. Each reader gives its own maximum line length: a
// longer line is cut and the rest of it skipped unread into memory.
//
// Only regular files are read or written: a folder, a FIFO or a device under
// a file's name is refused at once (nothing waits in open()). Writes never
// follow a symbolic link: a file is replaced by renaming a new one over its
// name, and a file appended to must not be a link.
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

inline constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

// The first max_lines lines of a file, each cut to max_line characters;
// nullopt when the file does not exist or cannot be opened as a regular
// file. The rest of the file is not read. A read error after opening is a
// fatal IoError.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      std::size_t max_line,
                                                      std::size_t max_lines = kAllLines);

// Splits text into lines by the same rule (used by the readers and fuzzers).
std::vector<std::string> SplitTextLines(std::string_view text, std::size_t max_line);

// Cuts a stream of characters into lines by the rule above; fed a piece at
// a time, so that a line end split between two pieces stays one line end.
class LineCutter {
 public:
  explicit LineCutter(std::size_t max_line) : max_line_(max_line) {}
  // Takes characters of data into the current line up to and including the
  // next line end; returns how many it took. Ended() tells whether the line
  // is complete.
  std::size_t Feed(std::string_view data);
  bool Ended() const { return ended_; }
  // Whether the current line holds anything, a line end included: at the end
  // of the data a started line is the last line.
  bool Started() const { return started_ || second_cr_; }
  // The current line, cut to the maximum; starts the next one.
  void Take(std::string& line);

 private:
  std::size_t max_line_;
  std::string line_;
  bool started_ = false;
  bool ended_ = false;
  bool after_cr_ = false;   // a LF right after a CR belongs to its line end
  bool second_cr_ = false;  // a CR after that CR: with a LF next, part of it too
};

// What stands under the name of a file that did not open for reading.
enum class NotOpened {
  Missing,         // nothing
  Folder,
  OtherThanAFile,  // a FIFO, a device, a socket
  NoAccess,        // a file without read permission, or another error
};

// The start-up boxes' words for it: FILE "DXCC.lst" IS NOT FOUND,
// "DXCC.lst" IS A FOLDER, ... IS NOT A FILE, ... CANNOT BE READ.
std::string UnreadFileNotice(std::string_view name, NotOpened why);

// Reads a file line by line by the same rule without holding the whole file
// in memory.
class TextLineReader {
 public:
  // Opens the file without blocking; IsOpen() tells whether that worked.
  TextLineReader(std::filesystem::path file, std::size_t max_line);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Not open although something is there under the name (a folder, a FIFO,
  // a file without read permission).
  bool IsRefused() const { return fd_ < 0 && open_error_ != ENOENT && open_error_ != ENOTDIR; }
  // What is there when the file is not open.
  NotOpened WhyNotOpen() const;
  // Ends the program with the reason the file could not be opened.
  [[noreturn]] void ThrowOpenFailure() const;
  // The next line, cut to max_line; false at the end of the file. A read
  // error is a fatal IoError.
  bool Next(std::string& line);

 private:
  std::filesystem::path file_;
  LineCutter cutter_;
  int fd_ = -1;
  int open_error_ = 0;  // errno, or kNotRegularFile
  std::string buffer_;
  std::size_t start_ = 0;
};

// The next lines of the reader, at most max_lines.
std::vector<std::string> ReadLines(TextLineReader& reader, std::size_t max_lines = kAllLines);

// Buffered lines onto a file that a FileReplacement writes. Every failure
// is a fatal IoError naming the file.
class TextFileWriter {
 public:
  // A writer onto a descriptor that the caller opened and closes (standard
  // output); name is how failures name it.
  static TextFileWriter OnDescriptor(int fd, std::string name) { return {fd, std::move(name)}; }
  void Write(std::string_view text);
  void WriteLine(std::string_view line);  // line + CR LF
  void Flush();

 private:
  friend class FileReplacement;
  TextFileWriter(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  int fd_;
  std::string name_;
  std::string pending_;
};

// The suffix of the new file that a replacement writes; no other file of the
// programs ends so.
inline constexpr std::string_view kReplacementSuffix = ".zvk-writing";

// Replaces a file durably. The new contents go to a fresh file beside it,
// the file's name followed by kReplacementSuffix: a stale one left by a
// crash is removed first (never opened, so a link there leads nowhere), and
// the new one is created exclusively. Commit syncs the new file, renames it
// over the file and syncs the folder: a crash leaves the old file or the new
// one, never half of one. Dropped without Commit (a failure), the new file
// is removed and the old one stays. Errors name the file itself.
class FileReplacement {
 public:
  explicit FileReplacement(std::filesystem::path file, std::string reported_name = {});
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  TextFileWriter& writer() { return writer_; }
  // The new file gets the name of the file.
  void Commit() { CommitAs(file_); }
  // The new file gets another name (a ready copy that is renamed later).
  void CommitAs(const std::filesystem::path& name);

 private:
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  TextFileWriter writer_;
  bool committed_ = false;
};

// Replaces the file by one with the given lines through a FileReplacement.
void ReplaceFileDurably(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Replaces the file `to` by a copy of the bytes of `from` through a
// FileReplacement.
void CopyFileDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Opens the file for appending (creating it if needed), appends the lines,
// syncs the file to disk and closes it: the lines are on disk when it
// returns. When the write fails the file is cut back to its size before, so
// no half line is left behind, and the failure is a fatal IoError. A link or
// anything but a regular file under the name is refused.
void AppendLinesDurably(const std::filesystem::path& file, const std::vector<std::string>& lines);
// The same for text that holds its own line ends.
void AppendTextDurably(const std::filesystem::path& file, std::string_view text);
// Appends one line to a file that exists, durably as above; false, with
// nothing written, when the file cannot be opened for appending (missing, a
// link, no permission). A failure after opening is a fatal IoError.
bool AppendLineIfOpenable(const std::filesystem::path& file, std::string_view line);

// Whether a regular file to append to exists under the name: false when
// nothing is there; anything else (a link, a FIFO, no permission) is a fatal
// IoError.
bool AppendableFileExists(const std::filesystem::path& file);

// Syncs a folder's entries (after a rename) to disk.
void SyncFolder(const std::filesystem::path& folder);

// The name of a file as reported to the user.
std::string DisplayName(const std::filesystem::path& file);

}  // namespace zvk
