/*
 * Paints the operating screen in layers: DrawOperatingScreen lays down frames, headings and the
 * entry line, ShowOperatingMode the parts that depend on CW or SSB, and RedrawOperatingScreen adds
 * recent QSOs, scores and trainer speed. Each of them also sets EndCode to kQsoRestart by way of
 * ShowOperatingMode, so drawing is not without effect on the QSO in hand.
 */
#include "zvklog/entry/operating_screen.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/screens/recent_qsos.h"
#include "zvklog/screens/status_area.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/datetime/date_time_entry.h"

namespace zvk {

using namespace screen;
using namespace operating_layout;

void RedrawOperatingScreen(RunState& st) {
  // Kept over the drawing and put back, so that a redraw leaves the trainer speed as the operator
  // set it.
  const int trainer_speed = st.settings.TrainerSpeedStep;
  DrawOperatingScreen(st);
  st.settings.TrainerSpeedStep = trainer_speed;
  ShowRecentQsos(st);
  DrawScoreTable(st);
  ShowTrainerSpeed(st);
}

void DrawOperatingScreen(RunState& st) {
  auto& s = st.screen();
  const bool writelog = st.settings.Mode == LoggingMode::WriteLog;
  ClearRegion(s, kWholeScreen);
  WriteAtPosition(s, kHelpHintColumn, kHelpHint.rect.y1, "Alt+H = HELP");
  ClearRegion(s, kMainArea);

  s.SetWindow(1, 1, kColumns, kRows);
  DrawFrame(s, kScoreFrame, LightGrey);
  WriteAtPosition(s, kScoreHeader, "Band    QSOs:    Pts Mult");
  WriteAtPosition(s, kScoreModeHeader, "CW  SSB");
  for (int band = 1; band <= kBandCount; ++band)
    WriteAtPosition(s, kBandNameColumn, ScoreBandRow(band), kBandShortName[band]);

  WriteAtPosition(s, kQsosPerMultLabel, "QSOs");
  WriteAtPosition(s, kPerMultLabel, "per Mult");
  if (writelog) {
    s.SetTextColour(White);
    WriteAtPosition(s, kWriteLogLabel, "WRITELOG mode");
    s.SetTextColour(LightGrey);
  } else {
    WriteAtPosition(s, kRateLabel, "Rate:     QSOs/Hour");
  }

  s.SetWindow(1, 1, kColumns, kRows);
  DrawFrame(s, kLogFrame, LightGrey);
  WriteAtPosition(s, kLogHeader, "Mc  Md  UT      Station     Sent     Rec      Pts Mult");
  WriteAtPosition(s, kLogTitle, " " + st.settings.OwnCall + " log: ");

  ClearRegion(s, kScoreTotalLabel);
  s.Write("TOTAL");

  s.SetTextColour(kClubMarkText);
  s.SetBackground(kClubMarkBackground);
  WriteAtPosition(s, kClubMarkZavikon, " ZAVIKON ");
  WriteAtPosition(s, kClubMarkContest, " CONTEST ");
  WriteAtPosition(s, kClubMarkClub, " CLUB ");

  ShowOperatingMode(st, st.settings.OperatingMode);
  DrawScoreTable(st);
  ClearRegion(s, kStatusLine);
  ClearRegion(s, kEntryLine);
  // The blanks around the two colons are the places for the hour, minute and second that
  // UpdateClock writes.
  s.Write(std::string(" ") + kBandTableName[st.settings.Band] + " " +
          kModeText[st.settings.OperatingMode] + "   :  :");
}

// Shows the mode passed in and does not store it in the settings. Any value other than kCw is
// shown as SSB in the mode field.
void ShowOperatingMode(RunState& st, int mode) {
  auto& s = st.screen();
  const bool cw = mode == kCw;
  WriteAt(s, kModeField, kModeText[cw ? kCw : kSsb]);
  ClearStatusArea(st, mode);
  ClearRegion(s, kFunctionKeyRows);
  // The same condition as KeyerWorks in the key table: the function key bar appears just where the
  // keyer's commands act. Elsewhere half-baud sending is switched off.
  if (cw && st.settings.Mode != LoggingMode::WriteLog) {
    DrawFunctionKeyBar(s);
    ShowStyleLabel(st, st.keyer.Style);
    ShowKeyModeLabel(st, false);
    ChangeSpeed(st, SpeedChange::None);
  } else {
    st.keyer.HalfBaudFlag = false;
  }
  s.SetBackground(LightGrey);
  st.operating.EndCode = kQsoRestart;
}

}  // namespace zvk
