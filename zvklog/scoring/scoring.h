#pragma once
// Dupes, points, multipliers and the score table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zvklog/model/qso.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// The whole scoring step of one QSO (call padded to 11 characters). A band
// outside 1 to 6 or a mode other than CW and SSB is counted nowhere and
// scores " -".
QsoScore ScoreQsoSequence(RunState& st, std::string_view call, std::string_view member_number,
                          int band, int mode, bool live);
// Dupe test and index update; sets DupeFlag for a dupe.
void CheckAndRecordCall(RunState& st, std::string_view key, int band_mode_column,
                        std::string_view member_number);
// Points and multiplier of a QSO that is not a dupe.
void ScoreQso(RunState& st, std::string_view call, std::string_view member_number, int band,
              int band_mode_column, QsoScore& score);
// Whether the index has room for one more entry and memory for it can be had.
bool CanRecordCall(RunState& st);
// The index entry (1-based position) of the call key, if present.
std::optional<std::size_t> FindWorkedCall(const RunState& st, std::string_view key);
// Empties counters and multipliers and removes every index entry that did
// not come from the station list; those lose their band/mode flags only.
void ResetScore(RunState& st);
void DrawScoreTable(RunState& st);
// The bands on which the member number is no CW or SSB multiplier yet;
// nothing is drawn for a number outside 1 to 1000, which never counts.
void ShowNeededMults(RunState& st, std::string_view member_number);
// Total points times total multipliers.
std::int32_t FinalScore(const RunState& st);

}  // namespace zvk
