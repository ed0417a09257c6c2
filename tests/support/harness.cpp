/*
 * Runs a body on a fresh RunState, kept until the next run replaces it, and turns the exceptions
 * that end a program into fields of a RunResult.
 */
#include "support/harness.h"

#include "zvklog/entry/loop_key_service.h"
#include "zvklog/startup/startup.h"

namespace zvk::testing {

Harness::Harness(platform::UtcDateTime start) : fake(folder.path(), start) {}

// A body that returns normally leaves the result at its defaults; exceptions of other types pass
// through to the test.
RunResult RunToEnd(const std::function<void()>& body) {
  RunResult result;
  try {
    body();
  } catch (const ProgramExit& exit) {
    result.ended = true;
    result.exit_code = exit.code;
    result.farewell = exit.farewell;
  } catch (const IoError& error) {
    result.io_error = error;
  } catch (const platform::fake::ScriptExhausted&) {
    result.script_exhausted = true;
  }
  return result;
}

RunResult Harness::Run(const std::function<void(RunState&)>& body) { return Run(fake.platform, body); }

RunResult Harness::Run(platform::Platform& platform, const std::function<void(RunState&)>& body) {
  station_ = std::make_unique<RunState>(platform);
  HandOverLoopKeyService(*station_);
  RunResult result = RunToEnd([&] { body(*station_); });
  fake.keying.Release();
  // Ends a tone cut off mid-element, since ToneSpans counts a tone only at its closing edge.
  fake.speaker.Tone(fake.clock.Now(), 0);
  return result;
}

RunResult Harness::RunProgram() {
  return Run([](RunState& st) { RunZvklog(st); });
}

}  // namespace zvk::testing
