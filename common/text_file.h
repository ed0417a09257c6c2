#pragma once
// Text files of single-byte lines. Lines are written with CR LF; on reading,
// CR LF and LF both end a line. Each reader gives its own maximum line
// length: a longer line is cut and the rest of it skipped.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

// The lines of a file, each cut to max_line characters; nullopt when the
// file cannot be opened. A read error after opening is a fatal IoError.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file,
                                                      std::size_t max_line);

// Splits text into lines by the same rule (used by the readers and fuzzers).
std::vector<std::string> SplitTextLines(std::string_view text, std::size_t max_line);

// Reads a file line by line by the same rule without holding the whole file
// in memory (for files of any size, such as a log from another program).
class TextLineReader {
 public:
  // Opens the file; IsOpen() tells whether that worked (a folder does not open).
  TextLineReader(std::filesystem::path file, std::size_t max_line);
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The next line, cut to max_line; false at the end of the file. A read
  // error is a fatal IoError.
  bool Next(std::string& line);

 private:
  // Refills the buffer; false at the end of the file.
  bool Fill();

  std::filesystem::path file_;
  std::size_t max_line_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t start_ = 0;
};

// Writes one file. Every failure is a fatal IoError naming the file. The
// text is buffered and reaches the file on Flush and Close; Close also syncs
// it to disk when asked for.
class TextFileWriter {
 public:
  enum class Mode { Create, Append };
  // reported_name is the name errors give, when it is not the file's own
  // (a temporary file that becomes the log reports as the log).
  TextFileWriter(std::filesystem::path file, Mode mode, std::string reported_name = {});
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view line);  // line + CR LF
  void Flush();
  // Flushes, syncs to disk when sync is true, and closes.
  void Close(bool sync = false);

 private:
  std::filesystem::path file_;
  std::string name_;
  int fd_ = -1;
  std::string pending_;
};

// Opens the file for appending (creating it if needed), appends the lines,
// syncs the file to disk and closes it: the lines are on disk when it
// returns. When the write fails the file is cut back to its size before, so
// no half line is left behind, and the failure is a fatal IoError.
void AppendLinesDurably(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Replaces the file by one with the given lines: written under a temporary
// name in the same folder, synced, renamed over the file, and the folder
// synced. A crash leaves the old file or the new one, never half of one. A
// failure is a fatal IoError naming the file itself; the temporary is removed.
void ReplaceFileDurably(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Syncs a folder's entries (after a rename) to disk.
void SyncFolder(const std::filesystem::path& folder);

// Makes a file writable for its owner again (the DOS "clear attributes");
// errors, a missing file among them, are ignored.
void ClearFileAttributes(const std::filesystem::path& file);

// The name of a file as reported to the user.
std::string DisplayName(const std::filesystem::path& file);

}  // namespace zvk
