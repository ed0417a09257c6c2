// Keys of any kind while the trainer's stations answer, in TRAINING: the
// loop keeps reading them, the fields stay within their maxima and every
// station falls silent.
// Input bytes are keys: 0 followed by a scan code is an extended key, 0xFF
// a pause of a second (so that stations get to send).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/operating_start.h"
#include "support/temp_folder.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/run_state.h"
#include "zvklog/trainer/station_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  fake.random = platform::fake::SeededRandom(size + 1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      fake.keyboard.Add(Key::Extended(data[++i]));
    } else if (data[i] == 0xFF) {
      fake.keyboard.Add(platform::fake::Pause{std::chrono::seconds(1)});
    } else {
      fake.keyboard.Add(Key::Char(data[i]));
    }
  }
  RunState st(fake.platform);
  try {
    testing::StartOperating(st, [&](RunState& s) {
      s.settings.Mode = LoggingMode::Training;
      s.settings.SentNumber = "001";
      InitMorseTable(s);
      ApplyCalibration(s, 120);
      s.keyer.SideToneOn = false;
      AddStationList(s, {"Q2ABC     123", "Q2ABD", "DL1ABC/P  7"});
      s.keyer.TrainerCue = 8;  // as after a QSO logged with plus: a station calls at once
    });
    for (;;) RunQsoCycle(st);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const IoError&) {
    std::abort();
  }
  const EntryState& e = st.entry;
  if (e.CallField.size() > kCallFieldMax || e.ExchangeField.size() > kExchangeFieldMax) std::abort();
  const SimulatedStation& sim = st.operating.Qso.Simulated;
  if (sim.StationSpeed < 1 || sim.StationSpeed > 25 || st.keyer.TrainerCue < 0 || st.keyer.TrainerCue > 8)
    std::abort();
  // Nothing goes on sounding once what was queued has run.
  if (!fake.speaker.events.empty() && fake.speaker.events.back().hertz != 0) {
    fake.clock.Advance(std::chrono::seconds(10));
    if (fake.speaker.events.back().hertz != 0) std::abort();
  }
  return 0;
}
