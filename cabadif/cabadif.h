#pragma once
// cabadif: converts a Cabrillo log of the station folder into ADIF.
#include <cstddef>
#include <cstdint>
#include <string>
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

// The QSO lines read so far, one record text each (see cabrillo_line.h).
struct Conversion {
  static constexpr std::size_t kMaxRecords = 14000;
  std::uint16_t record_count = 0;    // also the number of the record being parsed
  std::vector<std::string> records;  // in file order, at most kMaxRecords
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
