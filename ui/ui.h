#pragma once
// The screen model together with the platform that shows it and delivers
// keys. Everything that waits (for a key, for time) presents the screen
// first, so the operator always sees the model's state while the program
// waits. A poll for a key during long work presents at most about 30 times
// a second: the terminal gets the work's progress, not every step of it,
// and the wait that follows the work shows its final state.
#include <optional>

#include "common/key.h"
#include "platform/platform.h"
#include "screen/text_screen.h"

namespace zvk::ui {

struct Ui {
  explicit Ui(platform::Platform& p) : platform(p) {}
  platform::Platform& platform;
  screen::TextScreen screen;
  // When the screen was last shown (for the polls during long work).
  std::optional<platform::MonoTime> last_present;
};

// The shortest interval between two presents of a polling loop.
inline constexpr platform::Milliseconds kWorkPresentInterval{33};

// Shows the screen on the console.
void Present(Ui& ui);

// Presents, then blocks until a key arrives.
Key ReadKey(Ui& ui);

// The keyboard as the key source of the line editor and the list chooser.
inline auto KeysOf(Ui& ui) {
  return [&ui] { return ReadKey(ui); };
}

// True when a key is waiting; presents first unless the screen was shown
// less than kWorkPresentInterval ago, so a polling loop shows its work.
bool KeyPressed(Ui& ui);

// Presents, then waits for a key until the deadline; the key when one came.
std::optional<Key> ReadKeyUntil(Ui& ui, platform::MonoTime deadline);
// As ReadKeyUntil, and returns without a key as soon as the rig has a change.
std::optional<Key> ReadKeyOrRigUntil(Ui& ui, platform::MonoTime deadline);

// Presents, then sleeps for the duration.
void Delay(Ui& ui, platform::Milliseconds duration);

// The speaker at the frequency for the duration, then off.
void Beep(Ui& ui, int hertz, platform::Milliseconds duration);

}  // namespace zvk::ui
