#include "zvklog/setup/welcome.h"

#include <string>

#include "screen/helpers.h"

namespace zvk {
namespace {

using namespace screen;

// The address stands inside the greeting's frame (window columns 3 to 30).
static_assert(std::string_view("Logs to: ").size() + kLogsToAddress.size() <= 28);
// The footer window spans 23 columns; writing the last one would scroll it.
static_assert(kBannerFooter.size() <= 22);

}  // namespace

void ShowWelcomeBanner(Station& st) {
  auto& s = st.screen();
  st.platform().speaker.ToneOff();
  ClearWindow(s, 1, 1, 80, 25, Blue, LightCyan);
  ClearWindow(s, 5, 2, 36, 2, Red, LightCyan);
  s.Write(" \"ZAVIKON CONTEST CLUB\" CONTEST");
  ClearWindow(s, 49, 20, 80, 23, Blue, White);
  DrawFrame(s, 1, 1, 31, 4, LightGrey);
  s.SetTextColour(White);
  s.GotoXY(4, 2);
  s.Write("GOOD LUCK IN THE CONTEST!");
  s.GotoXY(3, 3);
  s.Write("Logs to: " + std::string(kLogsToAddress));
  ClearWindow(s, 58, 25, 80, 25, Blue, LightCyan);
  s.Write(kBannerFooter);
}

}  // namespace zvk
