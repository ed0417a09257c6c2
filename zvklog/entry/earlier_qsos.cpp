/*
 * Lists the logged QSOs whose call matches the typed one, going through the log in its stored
 * order. Only the first eight characters are compared, so longer calls that differ after the
 * eighth are listed together.
 */
#include "zvklog/entry/earlier_qsos.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/help_window.h"
#include "zvklog/model/bands.h"

namespace zvk {

using namespace screen;
using namespace operating_layout;

std::string EarlierQsoLine(const Qso& q) {
  return std::string(kBandTableName[q.band]) + " " + kModeText[q.mode] + " " + Field(q.hour, 2) +
         ":" + Field(q.minute, 2) + " " + Field(q.sent, 8) + " " + Field(q.received, 8);
}

std::string_view CallPrefix(const Qso& q, std::size_t length) {
  return std::string_view(q.call).substr(0, length);
}

void ListCallInLog(RunState& st) {
  auto& s = st.screen();
  const std::string key = Field(st.entry.CallField, 8);
  // The screen is prepared at the first match only, so a call without earlier QSOs leaves the help
  // window and its flag as they were.
  bool first = true;
  for (const Qso& q : st.log.Qsos) {
    if (CallPrefix(q, 8) != key) continue;
    if (first) {
      first = false;
      if (st.operating.HelpShown) {
        st.operating.HelpShown = false;
        RestoreHelpHint(st);
        ClearRegion(s, kHelpWindow.In(Blue, LightGrey));
      }
      ClearRegion(s, kEarlierQsos);
      s.Write(kEarlierQsoHeader);
      s.NewLine();
    }
    s.SetTextColour(White);
    s.Write(EarlierQsoLine(q));
    s.NewLine();
  }
  // The list changed the colours and the cursor, which typing in the entry line relies on.
  SetEntryLineColours(s);
  PlaceCursor(st);
}

}  // namespace zvk
