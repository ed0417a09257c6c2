/*
 * Asks the quit question and, on Y, ends the run: the closing screen comes up, the configuration
 * is saved, the score table is appended to the .LOG and .SUM files, and after a pause the screen
 * is reset and the program ends with a line about the log. With another key the covered stretch of
 * frame is redrawn and control goes back to the caller. The closing screen is drawn before the
 * files are written, so that its note stands while they are.
 */
#include "zvklog/quit/quit_sequence.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/exits.h"
#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/model/station_files.h"
#include "zvklog/log/score_table.h"
#include "zvklog/screens/closing_layout.h"
#include "zvklog/model/config.h"

namespace zvk {
namespace {

using namespace screen;

constexpr std::string_view kGreeting = "GOOD LUCK IN THE CONTEST !";

void ShowClosingScreen(RunState& st) {
  auto& s = st.screen();
  using namespace closing_layout;
  ClearRegion(s, kClosingScreen);
  s.SetBackground(kClubMarkBackground);
  WriteAtPosition(s, kClubMarkZavikon, " ZAVIKON ");
  WriteAtPosition(s, kClubMarkContest, " CONTEST ");
  WriteAtPosition(s, kClubMarkClub, " CLUB ");
  s.SetBackground(kClosingScreen.background);
  auto& random = st.platform().random;
  // A random offset from the first place; the column and row ranges have to leave room for the 26
  // characters of the greeting.
  int x = kGreetingFirstPlace.column + static_cast<int>(random.Next(kGreetingColumns));
  int y = kGreetingFirstPlace.row + static_cast<int>(random.Next(kGreetingRows));
  s.GotoXY(x, y);
  // A pause of 10 ms after each character makes the greeting type itself out in about 260 ms.
  for (char c : kGreeting) {
    s.WriteChar(static_cast<std::uint8_t>(c));
    Delay(st.ui, platform::Milliseconds(10));
  }
  s.SetTextColour(kSummaryNoteText);
  WriteAtPosition(s, kSummaryNote, "Writing summary file...");
}

// Where the log is and what it holds, for the terminal after the run.
std::string LogFarewell(RunState& st) {
  // Count() alone would fall short by the QSOs that the in-memory log does not hold.
  const std::size_t qsos = st.log.Count() + st.log.QsosNotHeld;
  // With an error code, absolute() returns an empty path on failure instead of throwing, so the
  // program still gets to its end.
  std::error_code ignored;
  const auto log = std::filesystem::absolute(StationFile(st, ".LOG"), ignored).lexically_normal();
  return "The log " + log.string() + " holds " + std::to_string(qsos) + (qsos == 1 ? " QSO." : " QSOs.");
}

// The frame line that the quit question covered.
void RestoreQuitFrameLine(RunState& st) {
  auto& s = st.screen();
  OpenRegion(s, operating_layout::kLogFrameBottomRight);
  // 47 line characters and the corner make 48 cells, which must match the stretch the question
  // covers.
  s.Write(std::string(47, static_cast<char>(glyph::kSingleHorizontal)));
  s.WriteChar(glyph::kSingleBottomRight);
  SetEntryLineColours(s);
}

}  // namespace

void QuitDialog(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, operating_layout::kQuitQuestion);
  s.Write("   Do you really want to quit?  (Y/N)");
  // Upper-casing lets a small y confirm too.
  Key key = UpCase(ReadKey(st.ui));
  if (key != Key::Char('Y')) {
    RestoreQuitFrameLine(st);
    return;
  }
  ShowClosingScreen(st);
  SaveConfig(st);
  AppendScoreTable(st, StationFile(st, ".LOG"), true);
  AppendScoreTable(st, StationFile(st, ".SUM"), false);
  // The pause grows with the calibration factor: 500 gives 3000 ms.
  Delay(st.ui, platform::Milliseconds(6 * st.settings.CalibrationFactor));
  ResetScreen(s);
  EndProgram(0, LogFarewell(st));
}

}  // namespace zvk
