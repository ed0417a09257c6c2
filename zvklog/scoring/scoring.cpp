#include "zvklog/scoring/scoring.h"

namespace zvk {

QsoScore ScoreQsoSequence(Station& st, std::string_view call, std::string_view member_number,
                          int band, int mode, bool live) {
  return {" -", "    "};
}
void CheckAndRecordCall(Station& st, std::string_view key, int band_mode_column,
                        std::string_view member_number) {}
void ScoreQso(Station& st, std::string_view call, std::string_view member_number, int band,
              int band_mode_column, QsoScore& score) {}
std::optional<std::size_t> FindWorkedCall(const Station& st, std::string_view key) {
  return std::nullopt;
}
void ResetScore(Station& st) {}
void DrawScoreTable(Station& st) {}
void ShowNeededMults(Station& st, std::string_view member_number) {}
std::int32_t FinalScore(const Station& st) { return 0; }

}  // namespace zvk
