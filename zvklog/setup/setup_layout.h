#pragma once
// The start-up screen: the welcome banner, the setup dialogs drawn over it
// and the messages of the start-up steps between them.
#include "screen/region.h"

namespace zvk::setup_layout {

using screen::Rect;
using screen::Region;
using namespace screen;  // the colour names

// The banner: the whole screen blue, the club's title, the greeting's box
// (its frame in window coordinates) and the footer line.
inline constexpr Region kBanner{{1, 1, 80, 25}, Blue, LightCyan};
inline constexpr Region kBannerTitle{{5, 2, 36, 2}, Red, LightCyan};
inline constexpr Region kGreeting{{49, 20, 80, 23}, Blue, White};
inline constexpr Rect kGreetingFrame{1, 1, 31, 4};
inline constexpr std::uint8_t kGreetingFrameColour = LightGrey;
inline constexpr Region kFooterLine{{58, 25, 80, 25}, Blue, LightCyan};

// The message that DXCC.lst is missing, shown before the first dialog.
inline constexpr Region kMissingDxccBox{{40, 5, 72, 10}, Black, Yellow};

// The rows of the dialogs with a fixed place; the later ones follow the
// summary lines from SetupRow on.
inline constexpr int kStationRow = 4;
inline constexpr int kMemberNumberRow = 5;
inline constexpr int kCategoryRow = 6;
inline constexpr int kNameRow = 7;
inline constexpr int kEmailRow = 8;
inline constexpr int kFirstSetupRow = 11;

// The Name dialog's rows that going back to the Category dialog clears.
inline constexpr Region kNameBackArea{{8, 6, 62, 12}, kBanner.background, kBanner.text};
// The Address dialog's label and fields, three rows from first_row, as
// the banner shows them before the dialog.
constexpr Region AddressArea(int first_row) {
  return {{4, first_row, 77, first_row + 2}, kBanner.background, kBanner.text};
}

}  // namespace zvk::setup_layout
