// Scoring a QSO against a large worked-calls index, and the cost of keeping
// the index sorted as calls are recorded.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "common/text.h"
#include "platform/fake/fake_platform.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/model/run_state.h"

namespace {

using namespace zvk;

// A call per number: two letters, a digit, three letters, spread over the alphabet.
std::string CallNumber(std::uint32_t n) {
  std::string call;
  call.push_back(static_cast<char>('A' + n % 26));
  call.push_back(static_cast<char>('A' + n / 26 % 26));
  call.push_back(static_cast<char>('0' + n / 676 % 10));
  call.push_back(static_cast<char>('A' + n / 6760 % 26));
  call.push_back(static_cast<char>('A' + n * 7 % 26));
  call.push_back(static_cast<char>('A' + n * 11 % 26));
  return call;
}

// The index as the station list leaves it: count member entries, sorted.
std::vector<std::string> StationListIndex(std::size_t count) {
  std::vector<std::string> entries;
  for (std::uint32_t n = 0; n < count; ++n)
    entries.push_back(NewWorkedEntry(CallNumber(2 * n), std::to_string(1 + n % 1000), /*from_station_list=*/true));
  std::sort(entries.begin(), entries.end());
  return entries;
}

struct BenchStation {
  platform::fake::FakePlatform fake{"/nonexistent"};
  RunState st{fake.platform};
  BenchStation() {
    st.scoring.DxccList = BuildDxccList({"3 DL,DK,DJ", "4 JA,JE,JH", "5 K,W,N,AA", "6 G,M,2E"});
    st.scoring.OwnPointsGroup = '1';
  }
};

// One QSO through the whole scoring step; a batch of 1000 QSOs (members from
// the list, new calls and dupes, all bands and modes) then starts again from
// the 5000-station index.
void BM_ScoreQsoWith5000StationIndex(benchmark::State& state) {
  BenchStation b;
  const auto list = StationListIndex(5000);
  struct Qso {
    std::string call, member;
    int band, mode;
  };
  std::vector<Qso> qsos;
  std::mt19937 random(7);
  for (int i = 0; i < 1000; ++i) {
    bool member = i % 3 == 0;
    std::uint32_t n = random() % 10000;
    std::string call = Field(CallNumber(member ? 2 * (n % 5000) : n), 11);
    qsos.push_back({call, member ? std::to_string(1 + n % 1000) : "", 1 + i % 6, 1 + i / 6 % 2});
  }
  std::size_t next = qsos.size();
  for (auto _ : state) {
    if (next == qsos.size()) {
      state.PauseTiming();
      ResetScore(b.st);
      b.st.scoring.Index.Entries = list;
      next = 0;
      state.ResumeTiming();
    }
    const auto& q = qsos[next++];
    benchmark::DoNotOptimize(ScoreQsoSequence(b.st, q.call, q.member, q.band, q.mode, true));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreQsoWith5000StationIndex);

// Recording 500 new calls into an index of range(0) entries: the sorted
// vector moves the entries above each new one.
void BM_CheckAndRecordCallInsert(benchmark::State& state) {
  BenchStation b;
  const auto list = StationListIndex(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string> calls;
  for (std::uint32_t n = 0; n < 500; ++n) calls.push_back(CallNumber(2 * n + 1));
  for (auto _ : state) {
    state.PauseTiming();
    b.st.scoring.Index.Entries = list;
    state.ResumeTiming();
    for (const auto& call : calls) CheckAndRecordCall(b.st, call, BandModeColumn(4, kCw), "");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(calls.size()));
}
BENCHMARK(BM_CheckAndRecordCallInsert)->Arg(100)->Arg(1000)->Arg(3000)->Arg(5500)->Arg(7500);

// The dupe test of a call that is already in the index (no insertion).
void BM_CheckAndRecordCallFound(benchmark::State& state) {
  BenchStation b;
  b.st.scoring.Index.Entries = StationListIndex(5000);
  std::uint32_t n = 0;
  for (auto _ : state) {
    CheckAndRecordCall(b.st, CallNumber(2 * (n++ % 5000)), BandModeColumn(4, kCw), "");
    b.st.scoring.DupeFlag = false;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckAndRecordCallFound);

// A country list of 340 lines of three prefixes each; foreign calls of
// prefixes spread over the whole list.
void BM_AnalyseCallTypicalDxccList(benchmark::State& state) {
  BenchStation b;
  std::vector<std::string> lines, calls;
  for (int i = 0; i < 340; ++i) {
    std::string line = std::string(1, static_cast<char>('2' + i % 7)) + " ";
    for (int p = 0; p < 3; ++p) {
      std::string prefix{static_cast<char>('A' + i % 26), static_cast<char>('A' + (i / 26 * 3 + p) % 26)};
      line += prefix + ",";
      calls.push_back(Field(prefix + "1ABC", 11));
    }
    lines.push_back(line);
  }
  b.st.scoring.DxccList = BuildDxccList(lines);
  std::size_t n = 0;
  for (auto _ : state) {
    AnalyseCall(b.st, calls[n++ % calls.size()]);
    benchmark::DoNotOptimize(b.st.scoring.OtherPointsGroup);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyseCallTypicalDxccList);

// A foreign call that matches no entry of a full country list of long lines:
// every entry's prefixes are read.
void BM_AnalyseCallFullDxccList(benchmark::State& state) {
  BenchStation b;
  std::vector<std::string> lines;
  for (int i = 0; i < 394; ++i) {
    std::string line = "3 ";
    for (int p = 0; p < 19; ++p) line += std::string(1, static_cast<char>('A' + p)) + std::to_string(i % 10) + "X,";
    lines.push_back(line);
  }
  b.st.scoring.DxccList = BuildDxccList(lines);
  for (auto _ : state) {
    AnalyseCall(b.st, "ZZ1ABC     ");
    benchmark::DoNotOptimize(b.st.scoring.OtherPointsGroup);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyseCallFullDxccList);

}  // namespace
