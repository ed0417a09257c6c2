#include "zvklog/scoring/dxcc.h"

namespace zvk {

void LoadDxccList(Station& st) {}
void AnalyseCall(Station& st, std::string_view call) {}
void AnalyseOwnCall(Station& st) {}
std::optional<char> LookupPrefix(const Station& st, std::string_view base, std::size_t prefix_width) {
  return std::nullopt;
}

}  // namespace zvk
