#pragma once
// The log header, the summary file, the score table and the quit sequence.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/station.h"

namespace zvk {

// After the Station dialog: asks whether to go on when the own call has no
// log, else takes the entrant values from the existing log's header. A log
// that exists but cannot be read ends the program with an IoError, so that
// it is never replaced unread.
void CheckExistingLog(Station& st);
// The 16 header lines of a new log (without line ends).
std::vector<std::string> LogHeaderLines(const Station& st);
// The summary file's header: the log header without its first two lines
// and without the empty address lines.
std::vector<std::string> SummaryHeaderLines(const Station& st);
// The score table; with the trailer it begins with "END-OF-LOG:".
std::vector<std::string> ScoreTableLines(const Station& st, bool with_trailer);

// Creates the log file (replacing one of that name) with its header, on disk
// when it returns.
void WriteLogHeader(Station& st);
// Creates the summary file (replacing one of that name) with its header.
void WriteSummaryHeader(Station& st);
// Appends the score table to the file, on disk when it returns.
void AppendScoreTable(Station& st, const std::filesystem::path& file, bool with_trailer);
// The quit question; Y runs the quit sequence and ends the program, any
// other key restores the frame line and returns.
void QuitDialog(Station& st);

}  // namespace zvk
