#pragma once
// The Cabrillo log file: storing each QSO and reading an existing log back.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/run_state.h"
#include "zvklog/model/station_files.h"

namespace zvk {

// Once per run and name: when files of the station differ from the names
// in use only in case, a line under the setup rows says which are not used.
void ShowCaseClashes(RunState& st);

// Scores a QSO whose received exchange is normalised, with the member
// number text the normalising gave (live: it also counts in the QSO rate).
void ScoreNormalisedQso(RunState& st, Qso& q, std::string_view member_number, bool live);

// Normalises the received exchange of a QSO and scores it (live: it also
// counts in the QSO rate), in the order of the log.
void ScoreForLog(RunState& st, Qso& q, bool live);

// Stores the QSO of one line read back: scored as not live, its line
// written to the new log.
void StoreReadBackQso(RunState& st, Qso q, TextFileWriter& new_log);

// The next line of the old log into line; false at its end.
using LogLineSource = std::function<bool(std::string& line)>;

// Takes the QSO lines of the old log into memory and into the new log,
// scoring each again, and restores the band, mode, time, call and sent
// number of the last one. Other lines are skipped; keys pressed meanwhile are
// thrown away. Returns the skipped lines that hold something other than the
// old header and trailer, each with its line end, for the skipped-lines file.
std::string ReadBackLog(RunState& st, const LogLineSource& old_log, TextFileWriter& new_log);

// The skipped lines, if any, appended to the skipped-lines file beside the
// log, and their number shown under the read-back's count for a moment.
void KeepSkippedLines(RunState& st, std::string_view skipped);

}  // namespace zvk
