#pragma once
// The closing screen after the quit question: the club's mark, the greeting
// typed at a place the dice give, and the note on the summary file.
#include "screen/region.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk::closing_layout {

using screen::Place;
using screen::Region;
using namespace screen;  // the colour names

inline constexpr Region kClosingScreen{{1, 1, 80, 25}, Black, LightCyan};
// The club's mark stays where the operating screen has it.
using operating_layout::kClubMarkBackground;
using operating_layout::kClubMarkClub;
using operating_layout::kClubMarkContest;
using operating_layout::kClubMarkZavikon;
// The greeting starts in one of columns 12 to 51 and rows 1 to 20.
inline constexpr Place kGreetingFirstPlace{12, 1};
inline constexpr int kGreetingColumns = 40, kGreetingRows = 20;
inline constexpr std::uint8_t kSummaryNoteText = LightGrey;
inline constexpr Place kSummaryNote{51, 25};

}  // namespace zvk::closing_layout
