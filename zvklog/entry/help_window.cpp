/*
 * Shows the key table one page at a time. HelpPage is the number of table lines above the window,
 * so a page starts with line HelpPage + 1. Opening, paging and closing share it and HelpShown
 * through the operating state, and DrawHelpPage paints whatever page is set there.
 */
#include "zvklog/entry/help_window.h"

#include <array>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/typing_check.h"

namespace zvk {
namespace {

using namespace screen;
using namespace operating_layout;

// The key table of the help window; "\x18" and "\x19" are the up and down arrows.
constexpr std::array<const char*, kHelpLineCount> kHelpLines{
    "Alt+A  AUTO-CQ delay", "Alt+B  Bands \x18",     "Alt+C  CQ/S&P (QUIB)",
    "Alt+D  Check Call",    "Alt+E  Edit Log",       "  \x18    Edit Log",
    "Alt+H  Help On/Off",   "Alt+I  Inc RCVD",       "Alt+J  Inc SENT",
    "Alt+K  KB On/Off",     "Alt+L  PTT Delay",      "Alt+M  New Mode",
    "Alt+N  Set new SENT",  "Alt+Q  Exit program",   "Alt+R  Write NOTES",
    "Alt+S  Edit CW speed", "Alt+T  Edit CW MSGs",   "Alt+U  Undelete QSO",
    "Alt+V  Bands \x19",     "Alt+W  Clear QSO",      "Alt+X  Exit program",
    "Alt+Y  Delete QSO",    "Alt+0  Sending \"0\"",  "Alt+1  Sending \"1\"",
    "Alt+9  Sending \"9\"", "Alt+F1  Bands \x19",     "Alt+F2  Bands \x18",
    "Alt+F9  CW Speed \x19", "Alt+F10 CW Speed \x18", "Ctrl+C  Show mult",
    "Ctrl+D  New DATE",     "Ctrl+S  Sound On/Off",  "Ctrl+T  Set UTC",
    "        (WriteLog)",   "Ctrl+W  Clear QSO",     "Ctrl+Y  Delete QSO",
    "Ctrl+F1 New Mode",     "Ctrl+F2 New Mode",      "Ctrl+PgUp  Sent_NR \x18",
    "Ctrl+PgDwn Sent_NR \x19", "Ctrl+Enter Logging", "  QSO (no sending)",
    "Shift+Tab QUIB/VELM",  "          styles",      "F1-F10 Send CW msgs",
    " F10   CQ AutoSender", "",                      " Ins   Send STN + NR",
    " PgUp  Send STN + NR", " + =   Send \"TU\"+Own", "     and logging QSO",
    "PgDwn  Send \"TU\"+Own", "     and logging QSO", "  -    Send \"TU\"+ NR",
    "     and logging QSO", "  \\    Send \"?\"",      "  *  Half-baud send",
    " Esc Delete Stn/Rec",  "     or STOP Sending",  "Alt+G  Trainer set",
    "Ctrl+F9 & Ctrl+F10 =", "   QRA CW speed \x19\x18",
};

constexpr const char* kHelpHeader = "PgUp \x18      PgDwn \x19";

}  // namespace

void RestoreHelpHint(RunState& st) {
  ClearRegion(st.screen(), kHelpHint);
  WriteAtPosition(st.screen(), kHelpHintColumn, kHelpHint.rect.y1, "Alt+H = Help");
}

// A number outside the table gives an empty text, which lets DrawHelpPage run past the last line
// and leave those rows blank.
const char* HelpLine(int n) { return (n >= 1 && n <= kHelpLineCount) ? kHelpLines[n - 1] : ""; }

void OpenHelp(RunState& st) {
  ClearRegion(st.screen(), kHelpLeftOfWindow);
  st.operating.HelpShown = true;
  st.operating.HelpPage = 0;
  DrawHelpPage(st);
}

void DrawHelpPage(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, kHelpHeaderArea);
  s.Write(kHelpHeader);
  ClearRegion(s, kHelpWindow);
  for (int row = 0; row < kHelpPageLines; ++row)
    WriteAtPosition(s, kHelpWindow.rect.x1, kHelpWindow.rect.y1 + row,
                    HelpLine(st.operating.HelpPage + row + 1));
  SetEntryLineColours(s);
}

void CloseHelp(RunState& st) {
  auto& s = st.screen();
  // The flag is down before the typing check runs at the end, so the check already finds the help
  // closed.
  st.operating.HelpShown = false;
  RestoreHelpHint(st);
  ClearRegion(s, kHelpBelowMatches);
  s.SetBackground(LightGrey);
  CheckTypedCall(st);
}

void PageHelp(RunState& st, int direction) {
  int& page = st.operating.HelpPage;
  if (direction < 0 && page > 14) {
    page -= 15;
  } else if (direction > 0 && page < 44) {
    page += 15;
  } else {
    return;
  }
  DrawHelpPage(st);
}

void PageHelpInTimeEntry(RunState& st, int direction) {
  int& page = st.operating.HelpPage;
  const int before = page;
  // A start left by PageHelp is brought onto the 17-line steps: PgDn takes 15 to 17 and 30 to 34,
  // while 45 stays. PgUp takes 34 to 17 and any other start, 45 included, to 0.
  if (direction > 0) {
    if (page < 2 * kHelpPageLines) page = page < kHelpPageLines ? kHelpPageLines : 2 * kHelpPageLines;
  } else {
    page = page == 2 * kHelpPageLines ? kHelpPageLines : 0;
  }
  if (page != before) DrawHelpPage(st);
}

}  // namespace zvk
