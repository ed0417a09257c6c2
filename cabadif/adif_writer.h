#pragma once
// The ADIF file: the header lines and one record of four lines per QSO,
// every item in the data-specifier form "<NAME:length>value".
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cabadif/cabrillo_line.h"

namespace zvk::cabadif {

// A frequency text in kilohertz as megahertz with as many decimals as it
// needs ("14000" gives "14", "1800" "1.8", "14025" "14.025"); nullopt for a
// text that is not a whole number.
std::optional<std::string> MegahertzText(std::string_view kilohertz);

// Header text written as it is, without the "<" that would start an item.
std::string HeaderText(std::string_view text);

// The writers below append CR LF ended lines to out.
// The lines before the first QSO.
void WriteAdifHeader(std::string& out);
// A "Contest: " line with the contest's name.
void WriteContestLine(std::string& out, std::string_view contest);
// The lines that close the header: the log's name and "<EOH>".
void WriteAdifHeaderEnd(std::string& out, std::string_view input_file_name);
// The four lines of one record, from its fields or from its record text.
void WriteAdifRecord(std::string& out, const RecordFieldViews& fields);
void WriteAdifRecord(std::string& out, std::string_view record_text);
std::string AdifRecordLines(std::string_view record_text);

// The ADIF file being written, through one buffer that goes to the file in
// large writes. A file of that name is written over from its start and cut
// to the new length on Close: truncating it first would free every block
// only to allocate it again (and make ext4 flush the file on closing).
// Every failure is a fatal IoError naming the file.
class AdifFile {
 public:
  explicit AdifFile(std::filesystem::path file);
  ~AdifFile();
  AdifFile(const AdifFile&) = delete;
  AdifFile& operator=(const AdifFile&) = delete;

  // The buffer to append to.
  std::string& Text() { return buffer_; }
  // Writes the buffer to the file once it holds enough for one large write.
  void WriteWhenFull();
  // Writes the buffer and then text, without copying text into the buffer.
  void Write(std::string_view text);
  // Writes the rest, cuts the file to what was written and closes it.
  void Close();

 private:
  void WriteBuffer();
  void WriteAll(std::string_view text);

  std::filesystem::path file_;
  int fd_ = -1;
  bool regular_ = false;  // only a regular file is cut to its length
  off_t written_ = 0;
  std::string buffer_;
};

}  // namespace zvk::cabadif
