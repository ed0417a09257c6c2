// Any message text (a hand-made Texts.lst holds any bytes) sent while any
// keys arrive: the sender must end, never leave the key down, keep the
// fields within their maxima and key only within the message's own time.
// Input: the text up to the first byte 0xFE, then keys (0 and a scan code
// is an extended key, 0xFF a pause of 50 ms).
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/operating_start.h"
#include "support/temp_folder.h"
#include "zvklog/cw/morse.h"
#include "zvklog/cw/sender.h"
#include "zvklog/model/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  const std::uint8_t* end = data + size;
  const std::uint8_t* split = std::find(data, end, 0xFE);
  const std::string text(data, split);
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  for (const std::uint8_t* p = split == end ? end : split + 1; p < end; ++p) {
    if (*p == 0 && p + 1 < end) {
      fake.keyboard.Add(Key::Extended(*++p));
    } else if (*p == 0xFF) {
      fake.keyboard.Add(platform::fake::Pause{std::chrono::milliseconds(50)});
    } else {
      fake.keyboard.Add(Key::Char(*p));
    }
  }
  RunState st(fake.platform);
  try {
    testing::StartOperating(st, [](RunState& s) {
      s.settings.SpeedStep = 1;
      s.logging.LastLoggedCall = "Q2ABC";
      s.settings.SentNumber = "ZVK-19";
    });
    InitMorseTable(st);
    ApplyCalibration(st, 120);
    SendText(st, text, true);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const IoError&) {
    std::abort();
  }
  if (fake.keying.state == platform::LineState::KeyDown) std::abort();
  const EntryState& e = st.entry;
  if (e.CallField.size() > kCallFieldMax || e.ExchangeField.size() > kExchangeFieldMax) std::abort();
  // At most 255 characters after the macros, each "@" the call field's 11:
  // each character at most 22 units of the slowest step, plus the PTT delay.
  if (fake.clock.Elapsed() > 255 * 11 * 22 * st.keyer.DotTable[kSpeedStepCount] + std::chrono::seconds(1))
    std::abort();
  return 0;
}
