#pragma once
// The operating screen in TRAINING with the Morse table and exact timing,
// and the side tone off, so that the speaker carries only the simulated
// stations; a platform whose random draws a case can give.
#include <functional>

#include "support/harness.h"
#include "support/heard_morse.h"
#include "support/operating_start.h"
#include "support/scripted_random.h"
#include "zvklog/cw/morse.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

inline void TrainingSettings(RunState& s) {
  s.settings.Mode = LoggingMode::Training;
  s.settings.SentNumber = "001";
  s.logging.LastLoggedSent = "001";
  InitMorseTable(s);
  ApplyCalibration(s, 120);
  s.keyer.SideToneOn = false;
}

inline void StartTraining(RunState& st, const std::function<void(RunState&)>& setup = {}) {
  StartOperating(st, [&](RunState& s) {
    TrainingSettings(s);
    if (setup) setup(s);
  });
}

// The harness's fake platform with the random numbers of a ScriptedRandom.
struct ScriptedHarness {
  Harness h;
  ScriptedRandom random;
  platform::Platform platform{h.fake.console,  h.fake.keyboard,    h.fake.clock,
                              h.fake.speaker,  h.fake.keying,      h.fake.transmitter,
                              random,          h.fake.rig,  h.fake.platform.available_memory,
                              h.fake.platform.folder};
  RunResult Run(const std::function<void(RunState&)>& body) { return h.Run(platform, body); }
};

// A station already on the frequency, as PickStation leaves one.
inline void SetStation(RunState& st, const std::string& call, const std::string& exchange, int speed = 10,
                       int tone = 500) {
  SimulatedStation& sim = st.operating.Qso.Simulated;
  sim.StationCall = sim.PickedCall = call;
  sim.TrueExchange = sim.SentExchange = exchange;
  sim.StationSpeed = speed;
  sim.Tone = tone;
}

}  // namespace zvk::testing
