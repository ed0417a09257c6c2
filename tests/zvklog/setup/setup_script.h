#pragma once
// Key scripts for the setup dialogs and whole runs: texts typed, keys
// pressed and pauses, in order.
#include <chrono>
#include <string>
#include <vector>

#include "common/key.h"
#include "support/harness.h"

namespace zvk::testing {

struct Step {
  Step(const char* typed) : text(typed) {}
  Step(Key pressed) : key(pressed), is_key(true) {}
  Step(Pause wait) : pause(wait.duration) {}
  std::string text;
  Key key{};
  bool is_key = false;
  std::chrono::milliseconds pause{0};
};
using Steps = std::vector<Step>;

inline void Play(Harness& h, const Steps& steps) {
  for (const auto& step : steps) {
    if (step.is_key) {
      h.Press(step.key);
    } else if (step.pause.count() > 0) {
      h.Wait(step.pause);
    } else {
      h.Type(step.text);
    }
  }
}

// The screen as ResetScreen leaves it: blank, light grey on black.
inline ::testing::AssertionResult ScreenIsReset(const screen::TextScreen& s) {
  auto blank = BlankIn(s, 1, 1, 80, 25);
  if (!blank) return blank;
  return ColoursIn(s, 1, 1, 80, 25, screen::LightGrey, screen::Black);
}

}  // namespace zvk::testing
