#include "zvklog/screens/port_message.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using namespace screen;

// The message window: the three rows below the setup lines, the reason on
// the first two rows, broken between words.
constexpr int kMessageWidth = setup_layout::PortMessage(1).Width();
constexpr int kMessageRows = 2;

}  // namespace

void ShowPortMessage(RunState& st, const std::string& message) {
  auto& s = st.screen();
  const int top = st.startup.SetupRow + 1;
  const Region window = setup_layout::PortMessage(top);
  ClearRegion(s, window);
  WriteRows(s, WrapWords(message, kMessageWidth), {1, 1}, kMessageWidth, kMessageRows);
  s.GotoXY(1, 3);
  s.Write("Any key to continue...");
  ui::ReadKey(st.ui);
  ClearRegion(s, window.In(Blue, LightGrey));
}

}  // namespace zvk
