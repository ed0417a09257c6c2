#include "zvklog/entry/qso_cycle.h"

#include "common/exits.h"
#include "screen/helpers.h"

namespace zvk {

void RunQsoCycle(Station& st) {
  Key key = screen::ReadKey(st.ui);
  if (key == Key::AltX) {
    screen::ResetScreen(st.screen());
    EndProgram(0);
  }
}

}  // namespace zvk
