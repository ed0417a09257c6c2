#include "zvklog/cw/keying_port.h"

#include <string>

#include "common/text.h"
#include "screen/helpers.h"

namespace zvk {
namespace {

using namespace screen;

// The message window: columns 4 to 77 of the three rows below the setup
// lines, the reason on the first two rows.
constexpr int kMessageLeft = 4;
constexpr int kMessageRight = 77;
constexpr std::size_t kMessageMax = 2 * (kMessageRight - kMessageLeft + 1);

void ShowPortMessage(Station& st, const std::string& message) {
  auto& s = st.screen();
  const int top = st.startup.SetupRow + 1;
  ClearWindow(s, kMessageLeft, top, kMessageRight, top + 2, Black, Yellow);
  s.Write(Cut(message, kMessageMax));
  s.GotoXY(1, 3);
  s.Write("Any key to continue...");
  ReadKey(st.ui);
  ClearWindow(s, kMessageLeft, top, kMessageRight, top + 2, Blue, LightGrey);
}

}  // namespace

void SetUpKeyingPort(Station& st, int choice) {
  std::string message = st.platform().keying.Open(choice);
  if (!message.empty()) ShowPortMessage(st, message);
}

}  // namespace zvk
