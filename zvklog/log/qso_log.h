#pragma once
// The in-memory log: one fixed-column text record per QSO, oldest first.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

struct Station;

inline constexpr std::size_t kRecordLength = 52;       // with the score columns
inline constexpr std::size_t kUnscoredRecordLength = 46;  // without them

struct QsoLog {
  std::vector<std::string> Records;  // record n is Records[n - 1]
  std::string UndeleteBuffer;
  std::size_t Count() const { return Records.size(); }
  const std::string& Record(std::size_t n) const { return Records[n - 1]; }
};

// The fields, already padded to their widths by the caller.
void AddQsoRecord(Station& st, std::string_view date, int band, int mode, std::string_view time,
                  std::string_view call, std::string_view sent, std::string_view received,
                  std::string_view points, std::string_view mult);
void ReplaceQsoRecord(Station& st, std::size_t n, std::string_view text);
void RemoveQsoRecord(Station& st, std::size_t n);
void RemoveLastQso(Station& st);
bool RestoreLastQso(Station& st);
void SetRecordScore(Station& st, std::size_t n, std::string_view points, std::string_view mult);
std::string FormatQsoListLine(const Station& st, std::size_t n);
void ShowRecentQsos(Station& st);

}  // namespace zvk
