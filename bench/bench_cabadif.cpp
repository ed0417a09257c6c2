// Converting a 14000-QSO log over its earlier ADIF file and to a new one,
// against `cat` of the same file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cabadif/convert.h"
#include "common/exits.h"
#include "common/text.h"
#include "platform/fake/fake_platform.h"

// Times the conversion of one generated contest log to ADIF and, as a yardstick, a plain copy of
// the same log by a child process. The log is built once, on the first request, and the benchmarks
// share its folder, where their output files also land. Both conversion benchmarks run against the
// fake platform rooted in that folder and differ only in whether the old output is removed before
// each pass. The spawned copy inherits this process's environment through the variable declared
// here.
extern char** environ;

namespace {

using namespace zvk;

// A log of 14000 QSO lines as zvklog writes them, in a folder of its own.
struct BenchLog {
  BenchLog() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvkbench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a mutable buffer.
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::ofstream log(folder / "Q1OWN.LOG", std::ios::binary);
    log << "START-OF-LOG: 2.0\r\nCONTEST: ZVK-CONTEST\r\nCALLSIGN: Q1OWN\r\n";
    const char* bands[] = {" 1800", " 3500", " 7000", "14000", "21000", "28000"};
    // For i = 15 the call is Q7A15, a member sending ZVK-15 for 10 points, on 14000 in PH at 0015.
    // As 3 divides 6, a band always has the same mode: 1800 and 14000 are PH, the rest CW.
    for (int i = 1; i <= 14000; ++i) {
      std::string sent = ZeroPad(i, 3), call = "Q" + std::to_string(i % 9 + 1) + "A" + std::to_string(i);
      bool member = i % 5 == 0;
      std::string received = member ? "ZVK-" + std::to_string(i % 700) : ZeroPad(i % 900 + 1, 3);
      // The clock wraps every 1440 QSOs while the date stays fixed, so times repeat.
      log << "QSO: " << bands[i % 6] << (i % 3 ? " CW " : " PH ") << "2003-04-26 "
          << ZeroPad(i / 60 % 24, 2) << ZeroPad(i % 60, 2) << " " << Field("Q1OWN", 11) << "  "
          << (i % 3 ? "599 " : "59  ") << Field(sent, 8) << " " << Field(call, 11) << "  "
          << (i % 3 ? "599 " : "59  ") << Field(received, 8) << "  " << (member ? "10" : " 2")
          << "  " << (member ? PadLeft(std::to_string(i % 700), 3) + " " : "    ") << "\r\n";
    }
    log << "END-OF-LOG:\r\n";
  }
  ~BenchLog() {
    // With an error code a failed removal doesn't throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

// The first call comes before a benchmark's timed loop, so building the log isn't measured.
const BenchLog& Log() {
  static const BenchLog log;
  return log;
}

void BM_ConvertLog14000Qsos(benchmark::State& state) {
  const auto& log = Log();
  platform::fake::FakePlatform fake(log.folder);
  for (auto _ : state) {
    cabadif::Converter c(fake.platform);
    c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
    cabadif::ConvertLog(c);  // the result waits on the virtual clock only
    benchmark::DoNotOptimize(c.conversion.record_count);
  }
  // Counts the bytes of the log read, not of the ADIF written.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(log.folder / "Q1OWN.LOG")));
}
BENCHMARK(BM_ConvertLog14000Qsos)->Unit(benchmark::kMillisecond);

// The same with no ADIF file there before: every block of it newly allocated.
void BM_ConvertLog14000QsosToANewFile(benchmark::State& state) {
  const auto& log = Log();
  platform::fake::FakePlatform fake(log.folder);
  for (auto _ : state) {
    state.PauseTiming();
    // Removing a file that isn't there is no error, so the first pass needs no special case.
    std::filesystem::remove(log.folder / "Q1OWN.adi");
    state.ResumeTiming();
    cabadif::Converter c(fake.platform);
    c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
    cabadif::ConvertLog(c);
    benchmark::DoNotOptimize(c.conversion.record_count);
  }
}
BENCHMARK(BM_ConvertLog14000QsosToANewFile)->Unit(benchmark::kMillisecond);

// `cat Q1OWN.LOG > copy`: the same file read and written once, by a process.
void BM_CatOfTheSameLog(benchmark::State& state) {
  const auto& log = Log();
  std::string input = (log.folder / "Q1OWN.LOG").string(), output = (log.folder / "copy").string();
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* argv[] = {const_cast<char*>("cat"), input.data(), nullptr};
    pid_t pid;
    // posix_spawnp looks cat up in PATH and returns an error number, 0 meaning success.
    if (posix_spawnp(&pid, "cat", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cat cannot be run");
      break;
    }
    // Waiting reaps the child and keeps its whole run within the iteration's wall time.
    int status = 0;
    ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(log.folder / "Q1OWN.LOG")));
}
BENCHMARK(BM_CatOfTheSameLog)->Unit(benchmark::kMillisecond);

}  // namespace
