// A hostile station list: one line of 1 GB. Start-up reads the list before
// the first dialog, so the time the reader takes on it is time the operator
// looks at a blank screen. The reader keeps at most what a line can hold and
// skips the rest; the benchmark fails when the start-up's read takes more
// than 2 s or its peak memory grows by more than 8 MB.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fake/fake_platform.h"
#include "zvklog/model/run_state.h"
#include "zvklog/trainer/station_list.h"

namespace zvk {
namespace {

constexpr std::size_t kLineBytes = std::size_t{1} << 30;
constexpr double kTimeBoundSeconds = 2.0;
constexpr double kMemoryBoundBytes = 8.0 * 1024 * 1024;

// A kilobyte figure of /proc/self/status ("VmHWM", "VmRSS").
double StatusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1));
  return 0;
}

// Sets the peak resident size back to the current one.
void ResetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// A folder on the disk holding "Stns.lst" of one line of 1 GB (a call, then
// letters and no line end), removed afterwards.
struct LongLineFolder {
  LongLineFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvkbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
    std::ofstream file(path / "Stns.lst", std::ios::binary);
    const std::string piece(1 << 20, 'A');
    file << "Q2ABC     0012";
    for (std::size_t written = 14; written < kLineBytes; written += piece.size()) file << piece;
  }
  ~LongLineFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

void BM_StationListOfOneGigabyteLine(benchmark::State& state) {
  LongLineFolder folder;
  double worst_seconds = 0;
  double worst_growth = 0;
  for (auto _ : state) {
    platform::fake::FakePlatform fake(folder.path);
    RunState st(fake.platform);
    st.startup.QsoCapacity = 3000;
    ResetPeakMemory();
    const double before = StatusKilobytes("VmRSS") * 1024;
    const auto start = std::chrono::steady_clock::now();
    LoadStationList(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    worst_seconds = std::max(worst_seconds, seconds);
    worst_growth = std::max(worst_growth, StatusKilobytes("VmHWM") * 1024 - before);
    if (st.scoring.Index.Entries.size() != 1) state.SkipWithError("the line's entry is not in the index");
  }
  state.counters["worst_s"] = worst_seconds;
  state.counters["peak_growth_bytes"] = worst_growth;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLineBytes));
  // An error hides the counters: it says the figures itself.
  const std::string figures = std::to_string(worst_seconds) + " s, peak memory +" +
                              std::to_string(static_cast<long>(worst_growth / 1024)) + " KB";
  if (worst_seconds > kTimeBoundSeconds || worst_growth > kMemoryBoundBytes)
    state.SkipWithError(("over the bound of 2 s and 8 MB: " + figures).c_str());
}
BENCHMARK(BM_StationListOfOneGigabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zvk
