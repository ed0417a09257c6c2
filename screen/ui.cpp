/*
 * Shows the screen before every key read, key poll and pause, so that what was drawn is visible
 * while the program waits.
 */
#include "screen/ui.h"

namespace zvk::screen {

void Present(Ui& ui) { ui.platform.console.Present(ui.screen); }

Key ReadKey(Ui& ui) {
  Present(ui);
  return ui.platform.keyboard.ReadKey();
}

bool KeyPressed(Ui& ui) {
  Present(ui);
  return ui.platform.keyboard.KeyPressed();
}

std::optional<Key> ReadKeyUntil(Ui& ui, platform::MonoTime deadline) {
  Present(ui);
  // When the deadline passes without a key, the keyboard is not read.
  if (!ui.platform.keyboard.WaitForKey(deadline)) return std::nullopt;
  return ui.platform.keyboard.ReadKey();
}

void Delay(Ui& ui, platform::Milliseconds duration) {
  Present(ui);
  auto& clock = ui.platform.clock;
  clock.SleepUntil(clock.Now() + duration);
}

}  // namespace zvk::screen
