#pragma once
// cabadif's one screen: the framed converter window on black, the file name
// field in it, the picker beside it and the messages of the conversion.
#include "screen/region.h"

namespace zvk::cabadif::layout {

using screen::Place;
using screen::Rect;
using screen::Region;
using namespace screen;  // the colour names

// The frame with its title and quit hint on its edges, the blue window inside.
inline constexpr Rect kFrame{5, 2, 35, 10};
inline constexpr std::uint8_t kFrameColour = LightGrey;
inline constexpr Place kTitle{11, 2}, kQuitHint{21, 10};
inline constexpr Region kWindow{{7, 3, 33, 9}, Blue, White};
inline constexpr Place kNameLabelInWindow{2, 2};  // window coordinates
inline constexpr Region kNameField{{18, 4, 33, 4}, Blue, White};

// The picker right of the frame: its arrows, then a name a row from row 4.
inline constexpr Region kPickerArrows{{41, 3, 44, 3}, Black, White};
inline constexpr int kPickerFirstRow = 4, kPickerFirstColumn = 37, kPickerLastColumn = 50;
inline constexpr Region kPicker{{37, 3, 50, 12}, Black, Black};

// Messages in the window: the question whether to write over an ADIF file,
// one line (a log not found, the count while reading), the result below
// the count, so that both can be read.
inline constexpr Region kOverwriteQuestion{{10, 6, 30, 8}, Red, White};
inline constexpr Region kMessageLine{{8, 6, 33, 6}, Blue, White};
inline constexpr Rect kRecordCounter{21, 6, 25, 7};
inline constexpr Region kNoQsos{{8, 6, 31, 8}, Red, White};
inline constexpr Region kOutputFile{{8, 7, 33, 7}, Blue, White};
inline constexpr Region kOverCapacity{{8, 8, 33, 9}, Red, White};

}  // namespace zvk::cabadif::layout
