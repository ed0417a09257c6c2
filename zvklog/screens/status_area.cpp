/*
 * Repaints the status area in the colour of the operating mode; a mode other than kCw gets the
 * blue.
 */
#include "zvklog/screens/status_area.h"

#include "screen/helpers.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {

using operating_layout::kStatusArea;

void ClearStatusArea(RunState& st, int mode) {
  screen::ClearRegion(st.screen(), mode == kCw ? kStatusArea : kStatusArea.In(screen::Blue, kStatusArea.text));
  st.screen().SetBackground(screen::LightGrey);
}

}  // namespace zvk
