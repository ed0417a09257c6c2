#pragma once
// The score table at the end of the log and of the summary file.
#include <filesystem>
#include <string>
#include <vector>

#include "zvklog/model/run_state.h"

namespace zvk {

// The score table; with the trailer it begins with "END-OF-LOG:".
std::vector<std::string> ScoreTableLines(const RunState& st, bool with_trailer);
// Appends the score table to the file, on disk when it returns.
void AppendScoreTable(RunState& st, const std::filesystem::path& file, bool with_trailer);

}  // namespace zvk
