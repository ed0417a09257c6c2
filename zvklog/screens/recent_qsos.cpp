/*
 * Redraws the list of recent QSOs from the log, and pads a short log with line feeds so that it
 * fills the window from the bottom.
 */
#include "zvklog/screens/recent_qsos.h"

#include "screen/helpers.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {

namespace layout = operating_layout;

void ShowRecentQsos(RunState& st) {
  auto& s = st.screen();
  screen::ClearRegion(s, layout::kRecentQsos);
  std::size_t count = st.log.Count();
  std::size_t first = 1;
  if (count < 7) {
    // With 3 QSOs, four line feeds come first and the oldest goes on row 5.
    for (std::size_t i = count; i < 7; ++i) s.NewLine();
  } else {
    first = count - 6;
  }
  for (std::size_t n = first; n <= count; ++n) {
    s.Write(FormatQsoListLine(st, n));
    if (n < count) s.NewLine();
  }
}

}  // namespace zvk
