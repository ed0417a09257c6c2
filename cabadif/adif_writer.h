#pragma once
// The ADIF file: the header lines and one record of four lines per QSO,
// every item in the data-specifier form "<NAME:length>value".
#include <optional>
#include <string>
#include <string_view>

#include "common/text_file.h"

namespace zvk::cabadif {

// A frequency text in kilohertz as megahertz with as many decimals as it
// needs ("14000" gives "14", "1800" "1.8", "14025" "14.025"); nullopt for a
// text that is not a whole number.
std::optional<std::string> MegahertzText(std::string_view kilohertz);

// Header text as it may stand in the file: without the "<" that would start
// an item, control characters as blanks.
std::string HeaderText(std::string_view text);

// The lines before the first QSO.
void WriteAdifHeader(TextFileWriter& out);
// A "Contest: " line with the contest's name.
void WriteContestLine(TextFileWriter& out, std::string_view contest);
// The lines that close the header: the log's name and "<EOH>".
void WriteAdifHeaderEnd(TextFileWriter& out, std::string_view input_file_name);

// The four lines of one record, from its record text, each ended by CR LF.
std::string AdifRecordLines(std::string_view record_text);

}  // namespace zvk::cabadif
