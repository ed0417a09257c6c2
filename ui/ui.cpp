/*
 * Each wait calls Present first, which stamps last_present. KeyPressed reads that stamp to limit
 * its redraws. The reads with a deadline take a key only after the wait reports one.
 */
#include "ui/ui.h"

namespace zvk::ui {

void Present(Ui& ui) {
  ui.platform.console.Present(ui.screen);
  ui.last_present = ui.platform.clock.Now();
}

Key ReadKey(Ui& ui) {
  Present(ui);
  return ui.platform.keyboard.ReadKey();
}

bool KeyPressed(Ui& ui) {
  // With no stamp yet it draws at once; 20 ms after a present it skips drawing, at 40 ms it draws.
  if (!ui.last_present || ui.platform.clock.Now() - *ui.last_present >= kWorkPresentInterval) Present(ui);
  return ui.platform.keyboard.KeyPressed();
}

std::optional<Key> ReadKeyUntil(Ui& ui, platform::MonoTime deadline) {
  Present(ui);
  if (!ui.platform.keyboard.WaitForKey(deadline)) return std::nullopt;
  return ui.platform.keyboard.ReadKey();
}

std::optional<Key> ReadKeyOrRigUntil(Ui& ui, platform::MonoTime deadline) {
  Present(ui);
  if (!ui.platform.keyboard.WaitForKeyOrRig(deadline)) return std::nullopt;
  return ui.platform.keyboard.ReadKey();
}

void Delay(Ui& ui, platform::Milliseconds duration) {
  Present(ui);
  auto& clock = ui.platform.clock;
  clock.SleepUntil(clock.Now() + duration);
}

void Beep(Ui& ui, int hertz, platform::Milliseconds duration) {
  auto& clock = ui.platform.clock;
  Present(ui);
  const platform::MonoTime start = clock.Now();
  // Fixed before sleeping, so the tone-off is stamped start + duration even when the sleep wakes
  // late.
  const platform::MonoTime end = start + duration;
  ui.platform.speaker.Tone(start, hertz);
  clock.SleepUntil(end);
  ui.platform.speaker.Tone(end, 0);
}

}  // namespace zvk::ui
