#pragma once
// Call-sign analysis: points groups by the home-country rules and DXCC.lst.
#include <optional>
#include <string_view>

#include "zvklog/station.h"

namespace zvk {

void LoadDxccList(Station& st);
// Sets OtherPointsGroup for the other station's call.
void AnalyseCall(Station& st, std::string_view call);
// Sets OwnPointsGroup and OwnIsHomeCountry from the own call.
void AnalyseOwnCall(Station& st);
// The group of the first list entry with a prefix (cut to prefix_width) that base begins with.
std::optional<char> LookupPrefix(const Station& st, std::string_view base, std::size_t prefix_width);

}  // namespace zvk
