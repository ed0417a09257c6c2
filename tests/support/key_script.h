#pragma once
// The one way a whole-program test scripts its keys, shared by the harness
// of each program: typed texts, keys and pauses, chained or kept as data
// (a table of cases holds Steps).
#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/key.h"
#include "platform/fake/fake_platform.h"

namespace zvk::testing {

using platform::fake::Pause;

// One step of a key script: a typed text, a key or a pause.
struct Step {
  Step(const char* typed) : what(std::string(typed)) {}
  Step(std::string typed) : what(std::move(typed)) {}
  Step(Key pressed) : what(pressed) {}
  Step(Pause wait) : what(wait) {}
  std::variant<std::string, Key, Pause> what;
};
using Steps = std::vector<Step>;

// The script shorthands of a harness that has a FakePlatform named fake.
template <typename Harness>
class KeyScript {
 public:
  Harness& Type(std::string_view text) {
    keyboard().Type(text);
    return self();
  }
  Harness& Press(Key key) {
    keyboard().Add(key);
    return self();
  }
  Harness& Wait(std::chrono::milliseconds d) {
    keyboard().Add(Pause{d});
    return self();
  }
  // The steps in order, each as Type, Press or Wait.
  Harness& Play(const Steps& steps) {
    for (const Step& step : steps) {
      if (const auto* text = std::get_if<std::string>(&step.what)) {
        Type(*text);
      } else if (const auto* key = std::get_if<Key>(&step.what)) {
        Press(*key);
      } else {
        Wait(std::get<Pause>(step.what).duration);
      }
    }
    return self();
  }

 private:
  Harness& self() { return static_cast<Harness&>(*this); }
  platform::fake::ScriptedKeyboard& keyboard() { return self().fake.keyboard; }
};

}  // namespace zvk::testing
