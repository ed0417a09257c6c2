// Storing one QSO (with its sync to disk), reading a full log back and
// rewriting it from memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"
#include "common/text_file.h"
#include "platform/fake/fake_platform.h"
#include "platform/linux/available_memory.h"
#include "platform/linux/system_clock.h"
#include "platform/pseudo_terminal.h"
#include "platform/term/ncurses_console.h"
#include "ui/ui.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/log_rewrite.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/scoring/dxcc.h"

namespace zvk {
namespace {

// A folder on the disk (the sync is part of what is measured), or in memory
// (where a sync costs next to nothing), removed afterwards.
struct BenchFolder {
  explicit BenchFolder(bool in_memory = false) {
    const std::filesystem::path place =
        in_memory && std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (place / "zvkbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

std::string CallNumber(int n) { return std::string("Q") + std::to_string(n % 10) + "A" + ZeroPad(n, 4); }

// A station list of 5000 calls in the worked-calls index, sorted as it is kept.
void FillStationIndex(RunState& st) {
  auto& entries = st.scoring.Index.Entries;
  for (int n = 0; n < 5000; ++n)
    entries.push_back(NewWorkedEntry(CallNumber(n * 7 + 3), std::to_string(n % 1000 + 1), /*from_station_list=*/true));
  std::sort(entries.begin(), entries.end());
}

// A country list of the size of the sample one: 27 lines of prefixes, none
// of which the benchmark's calls begin with, so that every non-member QSO
// walks the whole list.
std::vector<std::string> CountryList() {
  std::vector<std::string> lines;
  for (int line = 0; line < 27; ++line) {
    std::string text = std::string(1, static_cast<char>('1' + line % 9)) + " ";
    for (int p = 0; p < 18; ++p)
      text += std::string(1, static_cast<char>('A' + (line + p) % 16)) + std::to_string(p % 10) + ",";
    lines.push_back(text);
  }
  return lines;
}

// The station as the start-up leaves it before the log is read back: room
// for a full log, the country list and the station list.
void SetUpStation(RunState& st) {
  st.settings.OwnCall = "Q1OWN";
  st.startup.QsoCapacity = kMaxQsoCapacity;
  st.scoring.DxccList = BuildDxccList(CountryList());
  FillStationIndex(st);
}

// A log of 3000 QSOs over all bands and modes, members and serials.
std::vector<std::string> FullLog() {
  std::vector<std::string> lines = {"START-OF-LOG: 2.0", "CALLSIGN: Q1OWN"};
  for (int n = 1; n <= 3000; ++n) {
    std::string received = n % 3 == 0 ? "ZVK-" + std::to_string(n % 1000 + 1) : ZeroPad(n % 900, 3);
    lines.push_back(BuildQsoLine("Q1OWN", {.date = "2003-04-26", .band = n % 6 + 1,
                                           .mode = n % 2 + 1, .hour = ZeroPad(n / 60 % 24, 2),
                                           .minute = ZeroPad(n % 60, 2), .call = CallNumber(n),
                                           .sent = ZeroPad(n, 3), .received = received,
                                           .score = QsoScore{" 2", "    "}}));
  }
  lines.push_back("END-OF-LOG:");
  return lines;
}

void BM_StoreQsoWithSync(benchmark::State& state) {
  BenchFolder folder;
  platform::fake::FakePlatform fake(folder.path);
  RunState st(fake.platform);
  SetUpStation(st);
  int n = 0;
  for (auto _ : state) {
    st.entry.CallField = CallNumber(++n);
    st.entry.ExchangeField = "ZVK-" + std::to_string(n % 1000 + 1);
    st.settings.SentNumber = ZeroPad(n % 1000, 3);
    st.datetime.QsoHour = "12";
    st.datetime.QsoMinute = "34";
    StoreQso(st);
  }
}
BENCHMARK(BM_StoreQsoWithSync)->Unit(benchmark::kMicrosecond);

// The real console on a pseudo-terminal; what each present sends is read
// off at once (so the terminal never blocks the writer) and counted.
class CountedTerminal : public platform::Console {
 public:
  CountedTerminal() : terminal_(80, 25), console_(terminal_.out(), terminal_.in(), "bench", "tmux-256color") {}
  ~CountedTerminal() override { console_.Close(); }
  void Present(const screen::TextScreen& model) override {
    console_.Present(model);
    bytes += terminal_.Available().size();
  }
  // The bytes still on their way, once the output has settled.
  void Settle() { bytes += terminal_.Output().size(); }
  std::size_t bytes = 0;

 private:
  platform::term::PseudoTerminal terminal_;
  platform::term::NcursesConsole console_;
};

// The read-back of a 3000-QSO log into a new log, without the final sync,
// on the real path: the console on a terminal, the system clock (which paces
// the presents) and the system's memory measure. heap_bytes is what the
// station holds afterwards beyond what it held before; terminal_bytes what
// the terminal got during the read-back.
void BM_ReadBack3000Qsos(benchmark::State& state) {
  BenchFolder folder;
  const auto log = FullLog();
  std::size_t heap = 0, terminal_bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::fake::FakePlatform fake(folder.path);
    CountedTerminal terminal;
    platform::posix::SystemClock clock;
    platform::Platform real{terminal,    fake.keyboard, clock, fake.speaker, fake.keying, fake.transmitter,
                            fake.random, fake.rig, platform::posix::AvailableMemory, folder.path};
    auto before = mallinfo2().uordblks;
    auto st = std::make_unique<RunState>(real);
    SetUpStation(*st);
    ui::Present(st->ui);
    terminal.Settle();
    terminal.bytes = 0;
    state.ResumeTiming();
    {
      // Dropped without a commit: the new log is neither synced nor kept.
      FileReplacement new_log(folder.path / "Q1OWN.LOG");
      std::size_t next = 0;
      ReadBackLog(
          *st,
          [&](std::string& line) {
            if (next == log.size()) return false;
            line = log[next++];
            return true;
          },
          new_log.writer());
      new_log.writer().Flush();
      ui::Present(st->ui);
    }
    state.PauseTiming();
    terminal.Settle();
    terminal_bytes = terminal.bytes;
    heap = mallinfo2().uordblks - before;
    if (st->log.Count() != 3000) state.SkipWithError("the in-memory log did not take every QSO");
    st.reset();
    state.ResumeTiming();
  }
  state.counters["heap_bytes"] = static_cast<double>(heap);
  state.counters["terminal_bytes"] = static_cast<double>(terminal_bytes);
}
BENCHMARK(BM_ReadBack3000Qsos)->Unit(benchmark::kMillisecond);

// The whole start-up rebuild: reading the old log, the new log synced, the renames.
void BM_RebuildLog3000QsosWithSync(benchmark::State& state) {
  BenchFolder folder;
  const auto log = FullLog();
  for (auto _ : state) {
    state.PauseTiming();
    ReplaceFileDurably(folder.path / "Q1OWN.LOG", log);
    platform::fake::FakePlatform fake(folder.path);
    auto st = std::make_unique<RunState>(fake.platform);
    SetUpStation(*st);
    st->startup.ExistingLogFound = true;
    state.ResumeTiming();
    ReplaceLogWithRebuild(*st);
  }
}
BENCHMARK(BM_RebuildLog3000QsosWithSync)->Unit(benchmark::kMillisecond);

// One rewrite of the log from a memory of 3000 QSOs, with the 5000 calls of
// the station list in the index: scoring, the new log written and synced,
// the renames. Argument 1: in memory, where the syncs cost next to nothing.
void BM_RewriteLog3000Qsos(benchmark::State& state) {
  BenchFolder folder(state.range(0) == 1);
  ReplaceFileDurably(folder.path / "Q1OWN.LOG", FullLog());
  platform::fake::FakePlatform fake(folder.path);
  auto st = std::make_unique<RunState>(fake.platform);
  SetUpStation(*st);
  st->startup.ExistingLogFound = true;
  ReplaceLogWithRebuild(*st);
  if (st->log.Count() != 3000) state.SkipWithError("the in-memory log did not take every QSO");
  for (auto _ : state) RewriteLog(*st);
}
BENCHMARK(BM_RewriteLog3000Qsos)->Arg(0)->Arg(1)->ArgNames({"in_memory"})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvk
