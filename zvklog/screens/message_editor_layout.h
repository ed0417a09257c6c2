#pragma once
// The message editor on the right of the operating screen: its title in
// row 1, the twenty function-key messages in two pages of ten below it and
// the five short ones under them; and what the operating screen gets back
// there when the editor is left.
#include "screen/region.h"

namespace zvk::message_editor_layout {

using screen::Region;
using namespace screen;  // the colour names

inline constexpr Region kTitle{{51, 1, 80, 1}, Black, Yellow};
// Line n (1 to 10) in row n + 1: its label from column 51 ("F1", the F
// page) or 50 ("SF1", the Shift page), its text from column 55 to the
// screen's edge.
inline constexpr Region kUpperList{{50, 2, 80, 11}, LightGrey, Black};
inline constexpr int kFLabelColumn = 51;
inline constexpr int kShiftLabelColumn = 50;
inline constexpr int kUpperTextColumn = 55;
// A rule in the first row, then slots 21 to 25 with their labels, the
// texts from column 65.
inline constexpr Region kLowerList{{60, 12, 80, 18}, LightGrey, Black};
inline constexpr int kLowerTextColumn = 65;

// Where the upper list stood, when "Texts.lst" could not be saved.
inline constexpr Region kNotSavedBox = kUpperList.In(Black, Yellow);

// Left: row 1 with the help hint again, and columns 60 to 80 of rows 11
// to 20, where the lower list stood, blank in the operating screen's blue.
inline constexpr Region kHintRow{{50, 1, 80, 1}, Black, LightGrey};
inline constexpr int kHintColumn = 68;
inline constexpr Region kLowerListArea{{60, 11, 80, 20}, Blue, LightGrey};

}  // namespace zvk::message_editor_layout
