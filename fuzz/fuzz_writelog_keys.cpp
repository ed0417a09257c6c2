// Keys of any kind in WRITELOG, through the date entry, the time entries and
// the QSO cycles: whatever is typed, every logged QSO has an hour 00 to 23,
// a minute 00 to 59 and a date of the shape yyyy-mm-dd.
// Input bytes pick keys from those the entries use, so that random input
// reaches deep into them; 0 followed by a byte is any extended key, 1
// followed by a byte any character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/picked_keys.h"
#include "support/temp_folder.h"
#include "zvklog/datetime/date_time_entry.h"
#include "support/operating_start.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/run_state.h"

namespace {

const zvk::Key kEntryKeys[] = {
    zvk::Key::Char('0'), zvk::Key::Char('1'), zvk::Key::Char('2'), zvk::Key::Char('3'),
    zvk::Key::Char('4'), zvk::Key::Char('5'), zvk::Key::Char('6'), zvk::Key::Char('9'),
    zvk::Key::Char('Q'), zvk::Key::Char('A'), zvk::Key::Left, zvk::Key::Right,
    zvk::Key::Home, zvk::Key::End, zvk::Key::Del, zvk::Key::Backspace,
    zvk::Key::Tab, zvk::Key::Space, zvk::Key::Enter, zvk::Key::Esc,
    zvk::Key::CtrlEnter, zvk::Key::CtrlT, zvk::Key::CtrlD, zvk::Key::AltT,
    zvk::Key::AltB, zvk::Key::AltM, zvk::Key::AltW, zvk::Key::AltH,
    zvk::Key::PgDn, zvk::Key::PgUp, zvk::Key::F12, zvk::Key::CtrlY,
};

bool IsDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsLoggedTime(const zvk::Qso& q) {
  const std::string_view date = q.date, hour = q.hour, minute = q.minute;
  return date.size() == 10 && hour.size() == 2 && minute.size() == 2 && IsDigits(date.substr(0, 4)) && date[4] == '-' && IsDigits(date.substr(5, 2)) &&
         date[7] == '-' && IsDigits(date.substr(8, 2)) && IsDigits(hour) && hour <= "23" &&
         IsDigits(minute) && minute <= "59";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  testing::AddPickedKeys(fake.keyboard, data, size, kEntryKeys, {.drop_quit_keys = true, .pause_byte = std::nullopt});
  RunState st(fake.platform);
  try {
    testing::StartOperating(st, [](RunState& s) {
      s.settings.Mode = LoggingMode::WriteLog;
      ReadSystemDate(s);
    });
    EnterDate(st);
    for (;;) RunQsoCycle(st);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const IoError&) {
    std::abort();  // the folder is writable: no file error may happen
  }
  for (const Qso& q : st.log.Qsos)
    if (!IsLoggedTime(q)) std::abort();
  return 0;
}
