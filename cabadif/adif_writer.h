#pragma once
// The ADIF file: the header lines and one record of four lines per QSO,
// every item in the data-specifier form "<NAME:length>value".
#include <optional>
#include <string>
#include <string_view>

#include "common/text_file.h"

namespace zvk::cabadif {

// "<NAME:length>value".
std::string AdifItem(std::string_view name, std::string_view value);

// A frequency text in kilohertz as megahertz with as many decimals as it
// needs ("14000" gives "14", "1800" "1.8", "14025" "14.025"); nullopt for a
// text that is not a whole number.
std::optional<std::string> MegahertzText(std::string_view kilohertz);

// Header text written as it is, without the "<" that would start an item.
std::string HeaderText(std::string_view text);

// The lines before the first QSO.
void WriteAdifHeader(TextFileWriter& out);
// The lines that close the header: the log's name and "<EOH>".
void WriteAdifHeaderEnd(TextFileWriter& out, std::string_view input_file_name);

// Appends the four lines (CR LF ended) of one record text.
void WriteAdifRecord(std::string& out, std::string_view record_text);
std::string AdifRecordLines(std::string_view record_text);

}  // namespace zvk::cabadif
