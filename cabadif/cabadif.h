#pragma once
// cabadif: converts a Cabrillo log of the station folder into ADIF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace zvk::cabadif {

// The log to convert and the ADIF file to write, as chosen by the operator.
struct FileChoice {
  std::string base_name;        // at most 8 characters; the ADIF file's name before ".adi"
  std::string input_file_name;  // the log's name as the file system has it
  bool file_chosen = false;
  // The ADIF file: an existing BaseName.ADI in whatever case it has, else
  // BaseName.adi, so that the file asked about is the file written.
  std::string output_file_name;
};

// The record texts (see cabrillo_line.h), one after another in one buffer:
// a log of thousands of records costs a few allocations, not one each.
class RecordTexts {
 public:
  void Append(std::string_view text) {
    chars_.append(text);
    ends_.push_back(chars_.size());
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view View(std::size_t i) const {
    std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(chars_).substr(start, ends_[i] - start);
  }
  // A copy of record i's text.
  std::string operator[](std::size_t i) const { return std::string(View(i)); }

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;  // where each text ends in chars_
};

// The QSO lines read so far, one record text each, and their ADIF lines.
struct Conversion {
  static constexpr std::size_t kMaxRecords = 14000;
  std::uint16_t record_count = 0;  // also the number of the record being parsed
  RecordTexts records;             // in file order, at most kMaxRecords
  // The records' ADIF lines, written as each line is parsed: they go to the
  // file after the whole log, behind any contest line that comes late.
  std::string record_lines;
  bool header_open = true;           // no QSO line seen yet: "<EOH>" not written
  std::size_t lines_past_capacity = 0;  // QSO lines left out because the list was full
};

// All state of one run of cabadif.
struct Converter {
  explicit Converter(platform::Platform& p) : ui(p) {}
  ui::Ui ui;
  FileChoice file;
  Conversion conversion;
};

// Runs the converter: asks for the log, converts it, clears the screen.
// Ends only by throwing ProgramExit (always code 0) or IoError.
[[noreturn]] void RunCabadif(Converter& c);

}  // namespace zvk::cabadif
