// Keys of any kind in any order on the operating screen: the loop must keep
// reading them, whatever they do to the fields, the bands and the windows.
// Input bytes are keys: 0 followed by a scan code is an extended key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/operating_start.h"
#include "support/temp_folder.h"
#include "zvklog/cw/messages.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/bands.h"
#include "zvklog/model/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  // A folder per input: logged QSOs must not pile up from one input to the next.
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && i + 1 < size) {
      fake.keyboard.Add(Key::Extended(data[++i]));
    } else if (data[i] == 0xFF) {
      fake.keyboard.Add(platform::fake::Pause{std::chrono::seconds(5)});
    } else {
      fake.keyboard.Add(Key::Char(data[i]));
    }
  }
  RunState st(fake.platform);
  try {
    testing::StartOperating(st, [](RunState& s) {
      s.scoring.Index.Entries = {NewWorkedEntry("Q2ABC", "123", /*from_station_list=*/true),
                                 NewWorkedEntry("Q2ABD", "", /*from_station_list=*/true)};
      s.scoring.Index.Entries[1][WorkedFlagAt(BandModeColumn(4, kCw)) - 1] = '1';
    });
    for (;;) RunQsoCycle(st);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const IoError&) {
    std::abort();  // the folder is writable: no file error may happen
  }
  const EntryState& e = st.entry;
  if (e.CallField.size() > kCallFieldMax || e.ExchangeField.size() > kExchangeFieldMax) std::abort();
  if (st.settings.Band < 1 || st.settings.Band > 6) std::abort();
  // Alt+T edits the messages: no slot grows past its length.
  for (int slot = 1; slot <= kMessageCount; ++slot)
    if (MessageSlot(st, slot).size() > MessageMax(slot)) std::abort();
  return 0;
}
