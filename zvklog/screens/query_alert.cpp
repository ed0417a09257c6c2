#include "zvklog/screens/query_alert.h"

#include <algorithm>
#include <string_view>

#include "common/exits.h"
#include "screen/helpers.h"

namespace zvk {
namespace {

constexpr int kAlertHertz = 540;
// "?" in Morse: the length of each element in units.
constexpr std::string_view kQueryElements = "113311";

// One Morse unit of the alert: 30 ms at a calibration factor of 100.
platform::Milliseconds AlertUnit(const ContestSettings& settings) {
  return platform::Milliseconds(std::max(0, settings.CalibrationFactor * 30 / 100));
}

}  // namespace

void SoundQueryAlert(RunState& st, bool wait_for_key) {
  const platform::Milliseconds unit = AlertUnit(st.settings);
  auto& clock = st.platform().clock;
  auto& transmitter = st.platform().transmitter;
  ui::Present(st.ui);
  // Every edge at its instant from the start (start + n units), handed to
  // the speaker by the transmitter after what it still has to key; the
  // line is not touched.
  platform::MonoTime at = std::max(clock.Now(), st.keyer.SendCursor);
  for (char element : kQueryElements) {
    transmitter.Queue({at, std::nullopt, kAlertHertz});
    at += (element - '0') * unit;
    transmitter.Queue({at, std::nullopt, 0});
    at += unit;
  }
  st.keyer.SendCursor = at;
  clock.SleepUntil(at);
  if (!wait_for_key) return;
  if (ui::ReadKey(st.ui) == Key::AltX) {
    screen::ResetScreenAndEnd(st.screen());
  }
}

}  // namespace zvk
