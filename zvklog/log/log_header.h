#pragma once
// The header lines of the log and of the summary file.
#include <string>
#include <vector>

#include "zvklog/model/run_state.h"

namespace zvk {

// The 16 header lines of a new log (without line ends).
std::vector<std::string> LogHeaderLines(const RunState& st);
// The summary file's header: the log header without its first two lines
// and without the empty address lines.
std::vector<std::string> SummaryHeaderLines(const RunState& st);

// Creates the log file (replacing one of that name) with its header, on disk
// when it returns.
void WriteLogHeader(RunState& st);
// Creates the summary file (replacing one of that name) with its header.
void WriteSummaryHeader(RunState& st);

}  // namespace zvk
