#pragma once
// Call-sign analysis: points groups by the home-country rules and DXCC.lst.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/run_state.h"

namespace zvk {

// Reads DXCC.lst after the built-in entries; a file that is not there, or
// not a file that can be read, is reported in a message box saying which
// (Alt+X there ends the program) and the built-in entries stay.
void LoadDxccList(RunState& st);
// The country list made of the built-in entries and the lines of DXCC.lst
// (each cut to 255 characters, with a comma appended), at most 400 entries.
std::vector<std::string> BuildDxccList(const std::vector<std::string>& file_lines);
// Sets OtherPointsGroup for the other station's call.
void AnalyseCall(RunState& st, std::string_view call);
// Sets OwnPointsGroup from the own call, and OwnIsHomeCountry for a home-country call.
void AnalyseOwnCall(RunState& st);
// The group of the first list entry with a prefix (cut to prefix_width) that base begins with.
std::optional<char> LookupPrefix(const RunState& st, std::string_view base, std::size_t prefix_width);

}  // namespace zvk
