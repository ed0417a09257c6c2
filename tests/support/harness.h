#pragma once
// The whole-program harness: a temporary folder with the files a case needs,
// a RunState on the fake platform, a key script with virtual times; run
// until the program ends or the script runs out, then look at the screen,
// the files, the recordings and the exit code.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/key_script.h"
#include "support/screen_assert.h"
#include "support/temp_folder.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

// The start-up's check of the CW timing in OPERATING and TRAINING: 3 s
// after which the keys typed meanwhile are thrown away, so a script waits
// a moment longer before it types on.
inline constexpr Pause kTimingCheck{std::chrono::milliseconds(3100)};

// Start-up throws away the keys typed before the station list has been
// read, right after the message that DXCC.lst is missing: a script that
// answers the message waits a moment, as the operator looks for the next
// dialog, before it types on.
inline constexpr Pause kStationListRead{std::chrono::milliseconds(100)};

struct RunResult {
  bool ended = false;            // ProgramExit was thrown
  int exit_code = -1;            // its code
  std::string farewell;          // and its line for the restored terminal
  bool script_exhausted = false; // the program waited for a key after the last one
  std::optional<IoError> io_error;
};

// Runs body until it returns, ends the program or waits after the script ran
// out, and tells which.
RunResult RunToEnd(const std::function<void()>& body);

class Harness : public KeyScript<Harness> {
 public:
  explicit Harness(platform::UtcDateTime start = {2003, 4, 26, 12, 0, 0, 0});

  TempFolder folder;
  platform::fake::FakePlatform fake;

  platform::fake::ScriptedKeyboard& keys() { return fake.keyboard; }

  // Runs body on a fresh RunState (by default the whole program) until it
  // ends or the script runs out. The RunState stays for the assertions.
  RunResult Run(const std::function<void(RunState&)>& body);
  // The same on a platform of the test's own (made of the fake's parts with
  // one of them watched); it must outlive the RunState.
  RunResult Run(platform::Platform& platform, const std::function<void(RunState&)>& body);
  RunResult RunProgram();

  RunState& station() { return *station_; }
  const screen::TextScreen& screen() const { return station_->ui.screen; }

 private:
  std::unique_ptr<RunState> station_;
};

}  // namespace zvk::testing
