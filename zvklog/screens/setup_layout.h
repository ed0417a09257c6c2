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
// Left of the footer: that the kernel cannot lock the station folder.
inline constexpr Region kLockNotice{{2, 25, 56, 25}, Blue, Yellow};

// The messages that Texts.lst and DXCC.lst are missing, shown one after
// the other before the first dialog. The first one's going clears two more
// columns on its left.
inline constexpr Region kMissingMessagesBox{{42, 5, 72, 8}, Black, Yellow};
inline constexpr Region kMissingMessagesArea{{40, 5, 72, 8}, kBanner.background, kBanner.text};
inline constexpr Region kMissingDxccBox{{40, 5, 72, 10}, Black, Yellow};
// The characters of the messages that have no Morse, named once.
inline constexpr Region kUnsentCharactersBox = kMissingDxccBox;

// "Reading stations data..." while the station list is read.
inline constexpr Region kStationListMessage{{5, 4, 29, 4}, Blue, White};

// The rows of the dialogs with a fixed place; the later ones follow the
// summary lines from SetupRow on.
inline constexpr int kStationRow = 4;
inline constexpr int kMemberNumberRow = 5;
inline constexpr int kCategoryRow = 6;
inline constexpr int kNameRow = 7;
inline constexpr int kEmailRow = 8;
inline constexpr int kFirstSetupRow = 11;

// A dialog's row, from the label on, and the summary line it leaves once
// done, white on the banner's blue.
constexpr Region DialogRow(int row) { return {{4, row, 77, row}, Blue, LightGrey}; }
constexpr Region SummaryLine(int row) { return DialogRow(row).In(Blue, White); }
// An empty e-mail address leaves no line: its row shows the banner again.
inline constexpr Region kEmailRowGone{DialogRow(kEmailRow).rect, kBanner.background, kBanner.text};

// The Name dialog's rows that going back to the Category dialog clears.
inline constexpr Region kNameBackArea{{8, 6, 62, 12}, kBanner.background, kBanner.text};
// The Address dialog: its label left of three input rows from first_row,
// each edited from column 15; the rows its summary lines replace.
constexpr Region AddressLabel(int first_row) {
  return {{4, first_row, 14, first_row + 2}, Blue, LightGrey};
}
constexpr Region AddressFields(int first_row) {
  return {{14, first_row, 77, first_row + 2}, LightGrey, Black};
}
constexpr Region AddressLineField(int row) { return {{15, row, 77, row}, LightGrey, Black}; }
inline constexpr Region kAddressSummaryRows{{4, 9, 77, 11}, Blue, White};
// The label and fields, as the banner shows them before the dialog.
constexpr Region AddressArea(int first_row) {
  return {{4, first_row, 77, first_row + 2}, kBanner.background, kBanner.text};
}

// The list dialogs: a label and the arrow hint below it, the list from
// column 14 one item a row.
inline constexpr int kListColumn = 14;
inline constexpr int kArrowHintColumn = 7;
inline constexpr Region kCategoryLabelRows{{4, kCategoryRow, 78, kCategoryRow + 1}, Blue, LightGrey};
inline constexpr Region kCategoryListGone{{14, 7, 27, 21}, Blue, Blue};
constexpr Region LoggingLabel(int row) { return {{4, row, 14, row + 1}, Blue, LightGrey}; }
constexpr Region LoggingListGone(int row) { return {{4, row + 1, 26, row + 2}, Blue, White}; }
constexpr Region CwPortLabel(int row) { return {{4, row, 13, row + 1}, Blue, LightGrey}; }
constexpr Region CwPortListGone(int row) { return {{4, row, 20, row + 6}, Blue, White}; }
// The devices of the six ports, each beside its choice; above the banner's
// frame, as the list starts at row 14 at the latest. Once the port is
// chosen, the cells are as they were: the category list's cleared columns,
// then the banner.
constexpr Region CwPortDevices(int row) { return {{21, row, 77, row + 5}, Blue, LightGrey}; }
constexpr Region CwPortDevicesGoneLeft(int row) {
  return {{21, row, kCategoryListGone.rect.x2, row + 5}, kCategoryListGone.background, kCategoryListGone.text};
}
constexpr Region CwPortDevicesGoneRight(int row) {
  return {{kCategoryListGone.rect.x2 + 1, row, 77, row + 5}, kBanner.background, kBanner.text};
}

// After the dialogs: the read-back's count on two rows, its number in
// columns 28 to 32; the first serial's field; a keying port's message on
// three rows.
constexpr Region ReadBackCount(int row) { return {{4, row, 77, row + 1}, Blue, White}; }
inline constexpr int kReadBackLabelColumn = 12;
constexpr Rect ReadBackNumber(int row) { return {28, row, 32, row + 1}; }
constexpr Region SerialField(int row) { return {{15, row, 24, row}, LightGrey, Black}; }
constexpr Region PortMessage(int top) { return {{4, top, 77, top + 2}, Black, Yellow}; }

// The line that says the log is being checked, or asks to go on without it.
inline constexpr Region kCheckingLogLine{{12, 5, 60, 5}, Blue, White};

// The message that memory is short, before the program ends.
inline constexpr Region kMemoryMessageBox{{28, 10, 54, 14}, Black, LightGrey};

}  // namespace zvk::setup_layout
