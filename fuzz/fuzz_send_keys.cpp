// Keys of any kind at any rate through the sending paths: the operating
// screen in CW with both keyboard styles, the request queue, AUTO-CQ and
// the keyboard sending mode. Whenever the program waits for a key with
// nothing to send, the line is idle and the status area does not show a
// transmission (the keyboard sending mode holds PTT on purpose), and no
// ended QSO waits aside to be logged or given back; the fields stay within
// their maxima; nothing crashes.
// Input bytes pick keys from those the sending paths use; 0 followed by a
// byte is any extended key, 1 followed by a byte any character, 2 a pause.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "screen/text_screen.h"
#include "support/operating_start.h"
#include "support/picked_keys.h"
#include "support/temp_folder.h"
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/run_state.h"

namespace {

using namespace zvk;

const Key kSendingKeys[] = {
    Key::F1, Key::F2, Key::F3, Key::F4, Key::F6, Key::F7, Key::F8, Key::F9, Key::F10,
    Key::ShiftF1, Key::Ins, Key::PgUp, Key::PgDn, Key::Enter, Key::Esc, Key::Tab,
    Key::ShiftTab, Key::AltC, Key::AltK, Key::AltW, Key::Up, Key::Down, Key::AltF9, Key::AltF10,
    Key::Char('+'), Key::Char('-'), Key::Char('\\'), Key::Char('"'), Key::Char('*'),
    Key::Char('D'), Key::Char('L'), Key::Char('1'), Key::Char('5'), Key::Char(' '),
    Key::Backspace, Key::CtrlEnter, Key::F12, Key::AltH, Key::AltM,
};

// The fake keyboard, looking at the line each time the program waits.
class WatchingKeyboard : public platform::Keyboard {
 public:
  explicit WatchingKeyboard(platform::fake::FakePlatform& fake) : fake_(fake) {}
  const RunState* station = nullptr;
  Key ReadKey() override {
    Check();
    return fake_.keyboard.ReadKey();
  }
  bool KeyPressed() override { return fake_.keyboard.KeyPressed(); }
  bool WaitForKey(platform::MonoTime deadline) override {
    Check();
    return fake_.keyboard.WaitForKey(deadline);
  }

 private:
  // Nothing left to key, yet the line is not idle (a stuck PTT), the
  // display says the station transmits, or a QSO is left aside. Two waits
  // hold PTT on purpose: the keyboard sending mode, and a message's sender
  // serving a key that came at the very instant its last edge ran (the key
  // may queue a request that PTT is held for; the sender sets the line
  // right after it).
  void Check() const {
    if (fake_.clock.TransmissionDueBy(platform::MonoTime::max()) || !station) return;
    if (station->ui.screen.RowText(22, 60, 69) == " KeyBoard:") return;  // PTT held by the mode
    if (station->keyer.SendPollsKeys && fake_.transmitter.LastRun() == fake_.clock.Now()) return;
    if (fake_.keying.state != platform::LineState::Idle) std::abort();
    if (station->ui.screen.RowText(21, 60, 63) == " TX ") std::abort();
    if (station->operating.EndedQso) std::abort();
  }
  platform::fake::FakePlatform& fake_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  testing::AddPickedKeys(fake.keyboard, data, size, kSendingKeys,
                         {.drop_quit_keys = true, .pause_byte = 2, .pause = std::chrono::milliseconds(300)});
  WatchingKeyboard keyboard(fake);
  platform::Platform watched{fake.console, keyboard,   fake.clock,  fake.speaker,
                             fake.keying,  fake.transmitter, fake.random, fake.rig,
                             [] { return std::size_t{64} << 20; }, folder.path()};
  RunState st(watched);
  keyboard.station = &st;
  try {
    testing::StartOperating(st, [](RunState& s) {
      InitMorseTable(s);
      s.settings.CalibrationFactor = 120;
      ApplyCalibration(s, 120);
      s.settings.SpeedStep = 1;  // fast: more keys per message
      for (int slot = 1; slot <= 25; ++slot) MessageSlotToEdit(s, slot) = slot % 3 ? "E @" : "DE $ #";
      MessageSlotToEdit(s, 1) = "CQ TEST";
    });
    for (;;) RunQsoCycle(st);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
  } catch (const IoError&) {
    std::abort();
  }
  const EntryState& e = st.entry;
  if (e.CallField.size() > kCallFieldMax || e.ExchangeField.size() > kExchangeFieldMax) std::abort();
  if (st.keyer.RequestQueue.size() > kRequestQueueMax) std::abort();
  if (fake.keying.state == platform::LineState::KeyDown) std::abort();
  return 0;
}
