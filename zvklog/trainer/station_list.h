#pragma once
// The station list Stns.lst: known stations and their member numbers, read
// into the worked-calls index at start-up.
#include <string>
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr std::size_t kStationListLineMax = 14;
inline constexpr std::size_t kStationListCallLength = 10;

// The index entry of one line: its call (columns 1-10) and member number
// (columns 11-14, copied unchanged), a short line read as padded with blanks.
std::string StationListEntry(std::string_view line);

// Appends the entries of the lines (each cut to 14 characters) while the
// station list's share of the index and the memory last, then sorts the
// index.
void AddStationList(RunState& st, const std::vector<std::string>& lines);

// Reads Stns.lst into the index, with "Reading stations data..." shown
// meanwhile; a missing or unreadable file leaves the index empty without a
// message. Keys typed before are thrown away.
void LoadStationList(RunState& st);

}  // namespace zvk
