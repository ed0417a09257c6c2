#pragma once
// The operating screen: where each of its parts stands and the colours it is
// cleared to. The entry, scoring, log and CW areas all draw into it.
#include "screen/region.h"

namespace zvk::operating_layout {

using screen::Place;
using screen::Rect;
using screen::Region;
using namespace screen;  // the colour names

// The whole screen, black apart from the blue main area below the top row.
inline constexpr Region kWholeScreen{{1, 1, 80, 25}, Black, LightGrey};
inline constexpr Region kMainArea{{2, 2, 80, 22}, Blue, LightGrey};

// The club's mark: three red tags down the top left corner.
inline constexpr std::uint8_t kClubMarkText = LightCyan, kClubMarkBackground = Red;
inline constexpr Place kClubMarkZavikon{1, 1}, kClubMarkContest{3, 2}, kClubMarkClub{7, 3};

// The right end of the top row: the help hint, or the help window's header
// while it is open.
inline constexpr Region kHelpHint{{61, 1, 80, 1}, Black, LightGrey};
inline constexpr int kHelpHintColumn = 68;
inline constexpr Region kHelpHeaderArea = kHelpHint.In(Black, Yellow);
// What the messages editor clears of the top row when it opens over the help.
inline constexpr Region kTopRowRight{{55, 1, 80, 1}, Black, LightGrey};
// The radio's status, between the latch notice and the help hint: its
// frequency, "OUT" beside it outside the contest bands, or "RIG?".
inline constexpr Region kRigStatus{{50, 1, 59, 1}, Black, LightGreen};
// TRAINING: the speed step the stations are drawn around, as WpM.
inline constexpr Region kTrainerSpeed{{32, 1, 48, 1}, Black, LightCyan};
inline constexpr std::uint8_t kRigOutsideBandsText = Yellow, kRigLostText = LightRed;
// "KEY?" while the keying port is lost, right of the club's mark (the
// latch notice starts at column 15).
inline constexpr Region kKeyingLostMark{{11, 1, 14, 1}, Black, LightRed};

// QSOs per multiplier and the rate, left of the score table.
inline constexpr Region kQsosPerMult{{14, 2, 18, 2}, Blue, LightGrey};
inline constexpr Place kQsosPerMultLabel{19, 2}, kPerMultLabel{15, 3};
inline constexpr Place kRateLabel{3, 4}, kRateValue{9, 4}, kRateAxis{4, 11};
inline constexpr Place kWriteLogLabel{6, 7};
// The rate bars: a two-column window per ten minutes from column 5, rows 5 to 11.
inline constexpr int kRateBarTop = 5, kRateBarBottom = 11;
constexpr int RateBarLeft(int ten_minutes) { return 3 * ten_minutes + 2; }

// The score table: its frame, headers, a row per band and the totals.
inline constexpr Rect kScoreFrame{23, 2, 49, 12};
inline constexpr Place kScoreHeader{24, 3}, kScoreModeHeader{31, 4};
inline constexpr int kBandNameColumn = 24, kScoreColumn = 29, kScoreTotalRow = 11;
constexpr int ScoreBandRow(int band) { return 4 + band; }
inline constexpr Region kScoreTotalLabel{{24, 11, 29, 11}, LightGrey, Blue};

// The log's frame, its title and column header, and the recent QSOs inside.
inline constexpr Rect kLogFrame{2, 12, 59, 22};
inline constexpr Place kLogTitle{7, 12}, kLogHeader{4, 13};
// A position of a station that shares its log: its name in the frame's top
// line, or "NET?" while the server does not answer; the rest of the region
// is the frame's line.
inline constexpr Region kNetStatus{{42, 12, 57, 12}, Blue, LightGrey};
inline constexpr std::uint8_t kNetReadyText = LightGreen, kNetLostText = LightRed;
inline constexpr Region kRecentQsos{{4, 14, 58, 20}, Blue, LightGrey};

// The right-hand column: partial matches of the typed call in three columns
// of ten, the earlier QSOs of a call, the help window.
inline constexpr Region kPartialMatches{{50, 2, 80, 11}, Blue, LightGrey};
constexpr Place PartialMatchPlace(int match) { return {51 + 9 * (match / 10), 2 + match % 10}; }
inline constexpr int kPartialMatchesShown = 30;
inline constexpr Region kEarlierQsos{{50, 3, 80, 11}, Blue, LightGrey};
inline constexpr Region kDupeEarlierQso{{50, 10, 80, 11}, Blue, LightGrey};
inline constexpr Region kHelpWindow{{60, 2, 80, 18}, Blue, White};
inline constexpr Region kHelpLeftOfWindow{{50, 2, 59, 11}, Blue, White};
inline constexpr Region kHelpBelowMatches{{60, 11, 80, 18}, Blue, LightGrey};
// The bands where the typed member number is still a multiplier, per mode,
// under the help window's place.
inline constexpr Region kNeededCwMults{{60, 17, 80, 18}, Blue, LightGreen};
inline constexpr Region kNeededSsbMults{{60, 19, 80, 20}, Blue, LightGreen};
inline constexpr Region kNeededMults{{60, 17, 80, 20}, Blue, LightGrey};

// The entry line on row 21: band, mode, clock, the three fields and the
// marker; the status area right of it; the note's line below, over the log
// frame's bottom line, which is drawn again once the note is taken.
inline constexpr Region kEntryLine{{3, 21, 58, 21}, LightGrey, Blue};
inline constexpr Rect kBandField{4, 21, 7, 21}, kModeField{8, 21, 11, 21};
inline constexpr Rect kHourField{11, 21, 13, 21}, kMinuteField{14, 21, 16, 21},
    kSecondField{17, 21, 19, 21};
inline constexpr Rect kCallField{20, 21, 31, 21}, kSentField{32, 21, 40, 21},
    kExchangeField{41, 21, 49, 21};
inline constexpr Region kDupeMarker{{53, 21, 58, 21}, Red, Yellow};
inline constexpr Region kMarkerCleared = kDupeMarker.In(LightGrey, Blue);
inline constexpr Rect kCallMarker{54, 21, 58, 21};
inline constexpr Region kStatusArea{{60, 21, 80, 22}, Black, Blue};
inline constexpr Region kStatusLine{{60, 21, 80, 21}, Black, LightCyan};
inline constexpr Region kStatusNote{{60, 22, 80, 22}, Black, White};
// The status area's labels: the half-baud switch's on row 21, the keyboard
// mode left of the speed on row 22.
inline constexpr Region kHalfBaudLabel{{61, 21, 80, 21}, Black, Cyan};
inline constexpr Region kKeyModeLabel{{60, 22, 72, 22}, Black, Cyan};
inline constexpr Region kSpeedLabel{{73, 22, 80, 22}, Black, Cyan};
// While the station transmits: the on-air mark and the text going out on
// row 21, what is keyed so far in its own colours, and the requests queued
// after it where the keyboard mode's label stands (a full queue that
// refused a request in its own colours).
inline constexpr Region kOnAirMark{{60, 21, 63, 21}, Red, White};
inline constexpr Region kTransmitText{{64, 21, 80, 21}, Black, White};
inline constexpr Region kKeyedText = kTransmitText.In(Green, Black);
inline constexpr Region kRequestQueue = kKeyModeLabel.In(Black, White);
inline constexpr Region kRequestQueueFull = kKeyModeLabel.In(Red, Yellow);
inline constexpr Region kNoteLine{{3, 22, 58, 22}, Blue, White};

inline constexpr Rect kNoteText{10, 22, 58, 22};
inline constexpr Region kNoteFrameLine{{3, 22, 60, 22}, Blue, LightGrey};

// The quit question over the log frame's bottom line, and that line.
inline constexpr Region kQuitQuestion{{12, 22, 50, 22}, Red, White};
inline constexpr Region kLogFrameBottomRight{{12, 22, 60, 22}, Blue, LightGrey};
// The keyer's notice that it keys without real-time priority, once, over
// the log frame's bottom line where the quit question stands.
inline constexpr Region kRealTimeNotice{{12, 22, 58, 22}, Blue, Yellow};

// The function-key bar's rows, blank outside CW; in CW its key caps, each
// seven columns wide from its column, and the wide cap at the right end.
inline constexpr Region kFunctionKeyRows{{1, 23, 80, 25}, Black, LightGrey};
inline constexpr Region kFunctionKeyBar = kFunctionKeyRows.In(Black, Cyan);
inline constexpr int kKeyCapWidth = 7, kKeyCapInner = 4;
inline constexpr Rect kWideKeyCap{65, 23, 78, 25};
inline constexpr int kWideKeyCapInner = 8;
// The keyer's labels on the bar, on black: "AUTO" beside F10 (cyan, white
// while AUTO-CQ runs), and in the wide cap QUIB's CQ/Search mode on row 24
// ("  CQ  " white, "Search" light grey) over the keyboard style on row 25.
inline constexpr Place kAutoLabel{59, 24};
inline constexpr Region kAutoRunningLabel{{59, 24, 63, 24}, Black, White};
inline constexpr Place kCqSearchLabel{67, 24};
inline constexpr Place kStyleLabel{70, 25};
inline constexpr Place kStyleLabelTail{75, 24};  // blanked for VELM

}  // namespace zvk::operating_layout
