#pragma once
// Where the log editor and the rewrite of the log draw over the operating
// screen's log frame, and in which colours.
#include "zvklog/screens/operating_layout.h"

namespace zvk::log_editor_layout {

using namespace screen;  // the colour names

// A light grey strip left of the recent QSOs while the editor runs; blue again after it.
inline constexpr Region kEditorMark{{3, 14, 3, 20}, LightGrey, Black};
inline constexpr Region kEditorMarkCleared = kEditorMark.In(Blue, LightGrey);
// The editor's list: seven rows from row 14, each written 55 columns wide,
// in black on light grey; the row being edited is a field of 45 columns.
inline constexpr Region kEditorList{{4, 14, 60, 20}, LightGrey, Black};
inline constexpr int kListRowWidth = 55;
inline constexpr int kEditFieldFirstColumn = 4, kEditFieldLastColumn = 49;

// The rewrite's notice over the recent QSOs, with the running count in its gap.
inline constexpr Region kRewriteArea{{3, 14, 58, 20}, Blue, LightGrey};
inline constexpr Place kRewriteNotice{17, 16};
inline constexpr Rect kRewriteCount{32, 16, 36, 17};
// What Undelete QSO clears before the rewrite.
inline constexpr Region kUndeleteArea{{3, 14, 53, 20}, Blue, LightGrey};

// Why a log-editing command did nothing, in the status area.
inline constexpr Region kRefusal = operating_layout::kStatusArea.In(Red, Yellow);
// Why an edit was refused, on the status area's first row.
inline constexpr Region kEditRefusal = operating_layout::kStatusLine.In(Red, Yellow);
// That row given back: black in CW, blue in SSB.
inline constexpr Region kStatusLineCw = operating_layout::kStatusLine;
inline constexpr Region kStatusLineSsb = operating_layout::kStatusLine.In(Blue, Blue);

}  // namespace zvk::log_editor_layout
