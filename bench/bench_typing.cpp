// One call-sign character typed on the operating screen, with a full
// worked-calls index and a full in-memory log: the handling (insert, typing
// check, partial matches, dupe warning) and the present to the terminal.
// Beside it, what the transmit display costs for each character a message
// keys: marking it keyed in the status area, and the present.
//
// The console here renders each present as a terminal would be sent it:
// only the cells that changed since the last present, a cursor move before
// each run of changed cells, a colour change where the attribute changes,
// UTF-8 for the code page's line and block characters, and the cursor
// placed at the end. It counts the bytes instead of writing them.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/text.h"
#include "platform/fake/fake_platform.h"
#include "screen/text_screen.h"
#include "support/operating_start.h"
#include "zvklog/cw/transmit_display.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/bands.h"
#include "zvklog/model/run_state.h"

namespace zvk {
namespace {

std::size_t Digits(int n) { return n >= 10 ? 2 : 1; }

class ByteCountingConsole : public platform::Console {
 public:
  void Present(const screen::TextScreen& s) override {
    std::size_t bytes = 0;
    int cursor_column = -1, cursor_row = -1;
    int attribute = -1;
    for (int row = 1; row <= screen::kRows; ++row)
      for (int column = 1; column <= screen::kColumns; ++column) {
        const screen::Cell& cell = s.At(column, row);
        screen::Cell& shown = shown_[row - 1][column - 1];
        if (cell == shown && presented_) continue;
        if (column != cursor_column || row != cursor_row) bytes += 4 + Digits(row) + Digits(column);
        if (cell.attr != attribute) bytes += 10;  // ESC [ 0 ; 3x ; 4x m (and bold)
        bytes += cell.ch < 128 ? 1 : 3;
        attribute = cell.attr;
        cursor_column = column + 1;
        cursor_row = row;
        shown = cell;
      }
    bytes += 4 + Digits(s.CursorRow()) + Digits(s.CursorColumn());
    presented_ = true;
    last_bytes = bytes;
  }
  std::size_t last_bytes = 0;

 private:
  screen::Cell shown_[screen::kRows][screen::kColumns]{};
  bool presented_ = false;
};

struct BenchStation {
  BenchStation()
      : keyboard(clock),
        keying(clock),
        transmitter(clock, keying, speaker),
        platform{console, keyboard, clock, speaker, keying, transmitter, random, rig, [] { return std::size_t(1) << 26; }, "."},
        st(platform) {
    testing::StartOperating(st, [](RunState& s) {
      // 6000 calls in ascending order; some 60 of them begin with "Q2A".
      auto& entries = s.scoring.Index.Entries;
      for (int i = 0; i < 6000; ++i) {
        std::string call = std::string(1, char('K' + i % 10)) + char('0' + (i / 10) % 10) +
                           char('A' + (i / 100) % 26) + char('A' + (i / 2600) % 26) + char('A' + i % 7);
        entries.push_back(
            NewWorkedEntry(call, i % 4 ? "" : std::to_string(i % 1000), /*from_station_list=*/true));
      }
      std::sort(entries.begin(), entries.end());
    });
  }

  platform::fake::FakeClock clock;
  platform::fake::ScriptedKeyboard keyboard;
  ByteCountingConsole console;
  platform::fake::RecordingSpeaker speaker;
  platform::fake::RecordingKeyingLine keying;
  platform::fake::FakeTransmitter transmitter;
  platform::fake::SeededRandom random;
  platform::NoRig rig;
  platform::Platform platform;
  RunState st;
};

// Types the call's characters but the last one, so that the timed key completes it.
void Prepare(BenchStation& b, const std::string& call) {
  b.st.entry.CallField.clear();
  b.st.entry.FieldCursor = 1;
  b.st.entry.ActiveField = 1;
  for (std::size_t i = 0; i + 1 < call.size(); ++i) RunOperatingKey(b.st, Key::Char(call[i]));
  ui::Present(b.st.ui);
}

void TypedCharacter(benchmark::State& state, const std::string& call, bool dupe) {
  BenchStation b;
  RunState& st = b.st;
  const int column = BandModeColumn(st.settings.Band, st.settings.OperatingMode);
  // 3000 QSOs; for the dupe case the call's only QSO on this band is the oldest one.
  for (int i = 0; i < 3000; ++i) {
    std::string logged = (dupe && i == 0) ? call : "Q9X" + ZeroPad(i, 4);
    AddQsoRecord(st, {.date = "2003-04-26", .band = i == 0 ? st.settings.Band : 1 + i % 6,
                      .mode = kCw, .hour = "12", .minute = "34", .call = Field(logged, 11),
                      .sent = Field("001", 8), .received = Field("005", 8),
                      .score = QsoScore{" 5", "    "}});
  }
  if (dupe) {
    st.scoring.Index.Entries.push_back(NewWorkedEntry(call, "", /*from_station_list=*/true));
    st.scoring.Index.Entries.back()[WorkedFlagAt(column) - 1] = '1';
  }
  StartQso(st);
  ui::Present(st.ui);

  std::vector<double> micros;
  std::size_t bytes = 0;
  const Key last = Key::Char(static_cast<std::uint8_t>(call.back()));
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(b, call);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    RunOperatingKey(st, last);
    ui::Present(st.ui);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    bytes += b.console.last_bytes;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["bytes_per_key"] =
      micros.empty() ? 0 : static_cast<double>(bytes) / static_cast<double>(micros.size());
}

void BM_TypedCallCharacter(benchmark::State& state) { TypedCharacter(state, "Q2AB", false); }
void BM_TypedCallCharacterDupe(benchmark::State& state) { TypedCharacter(state, "Q2ABZ", true); }

// A CQ longer than the display's row, each character marked keyed in turn
// as the sender reaches it.
void BM_TransmitDisplayCharacter(benchmark::State& state) {
  BenchStation b;
  RunState& st = b.st;
  StartQso(st);
  ui::Present(st.ui);
  const std::string message = "CQ CQ TEST Q1OWN Q1OWN TEST";
  std::vector<double> micros;
  std::size_t bytes = 0;
  std::size_t keyed = 0;
  for (auto _ : state) {
    if (keyed == 0) {
      state.PauseTiming();
      EndTransmitDisplay(st);
      ShowMessageKeyed(st, message, 0);
      ui::Present(st.ui);
      state.ResumeTiming();
    }
    keyed = keyed % message.size() + 1;
    auto start = std::chrono::steady_clock::now();
    ShowMessageKeyed(st, message, keyed);
    ui::Present(st.ui);
    auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    bytes += b.console.last_bytes;
    if (keyed == message.size()) keyed = 0;
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["bytes_per_char"] =
      micros.empty() ? 0 : static_cast<double>(bytes) / static_cast<double>(micros.size());
}

BENCHMARK(BM_TypedCallCharacter);
BENCHMARK(BM_TypedCallCharacterDupe);
BENCHMARK(BM_TransmitDisplayCharacter);

}  // namespace
}  // namespace zvk
