#pragma once
// The log header, the summary file, the score table and the quit sequence.
#include <string>
#include <vector>

#include "zvklog/station.h"

namespace zvk {

void CheckExistingLog(Station& st);
// The 16 header lines of a new log (without line ends).
std::vector<std::string> LogHeaderLines(const Station& st);
void WriteLogHeader(Station& st);
void WriteSummaryHeader(Station& st);
// The quit question; Y runs the quit sequence and ends the program.
void QuitDialog(Station& st);

}  // namespace zvk
