#pragma once
// The trainer's own windows over the operating screen: the results of a
// timed run and the trainer settings window.
#include "screen/region.h"

namespace zvk::training_layout {

using screen::Place;
using screen::Region;
using namespace screen;  // the colour names

// The results: the title, the run's figures one a row, then the last runs.
inline constexpr Region kResultsWindow{{8, 3, 73, 22}, Blue, White};
inline constexpr Place kResultsTitle{10, 4};
inline constexpr Place kResultsFirstFigure{10, 6};
inline constexpr Place kResultsLastRunsTitle{10, 14};
inline constexpr Place kResultsFirstLastRun{10, 15};
inline constexpr int kResultsLastRuns = 5;
inline constexpr Place kResultsNotice{10, 20};
inline constexpr Place kResultsHint{10, 21};

// The settings window: one row per setting, the chosen one highlighted.
inline constexpr Region kSettingsWindow{{20, 4, 61, 20}, Cyan, Black};
inline constexpr Place kSettingsTitle{22, 5};
inline constexpr Place kSettingsFirstRow{22, 7};
inline constexpr Place kSettingsHint{22, 19};
inline constexpr std::uint8_t kSettingsChosenBackground = Black;
inline constexpr std::uint8_t kSettingsChosenText = Yellow;

}  // namespace zvk::training_layout
