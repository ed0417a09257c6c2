#pragma once
#include <cstddef>
#include <functional>
#include <string_view>

#include "cabadif/cabadif.h"
#include "common/text_file.h"

namespace zvk::cabadif {

// Reads the chosen log, writes the ADIF file and shows the result. Ends the
// program when the log cannot be read.
void ConvertLog(Converter& c);

// The conversion itself, on any screen or none: reads the log to its end
// into conversion (emptied first) and writes the whole ADIF text to out,
// the header and contest lines while reading, then the records;
// before_record(n) runs before record n (from 1) is written. The header
// names the log as input_file_name.
void WriteAdif(Conversion& conversion, std::string_view input_file_name, TextLineReader& log,
               TextFileWriter& out, const std::function<void(std::size_t)>& before_record = {});

}  // namespace zvk::cabadif
