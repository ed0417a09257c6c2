#include "zvklog/log/qso_log.h"

#include "zvklog/station.h"

namespace zvk {

void AddQsoRecord(Station& st, std::string_view date, int band, int mode, std::string_view time,
                  std::string_view call, std::string_view sent, std::string_view received,
                  std::string_view points, std::string_view mult) {}
void ReplaceQsoRecord(Station& st, std::size_t n, std::string_view text) {}
void RemoveQsoRecord(Station& st, std::size_t n) {}
void RemoveLastQso(Station& st) {}
bool RestoreLastQso(Station& st) { return false; }
void SetRecordScore(Station& st, std::size_t n, std::string_view points, std::string_view mult) {}
std::string FormatQsoListLine(const Station& st, std::size_t n) { return {}; }
void ShowRecentQsos(Station& st) {}

}  // namespace zvk
