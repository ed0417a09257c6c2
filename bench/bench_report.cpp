// The report page of a 3000-QSO log: reading and scoring the log, with the
// notes and a training history beside it, the page made, and all of it
// written to the page's file as the command does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "report/command_line.h"
#include "report/report_log.h"

namespace {

using namespace zvk;

struct ReportFolder {
  ReportFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zvkbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::ofstream log(folder / "RA3ABC.LOG", std::ios::binary);
    for (const auto& line : testing::ReportLog(testing::VariedQsoLines(3000))) log << line << "\r\n";
    std::ofstream dxcc(folder / "DXCC.lst", std::ios::binary);
    for (const auto& line : testing::kCountryList) dxcc << line << "\r\n";
    std::ofstream notes(folder / "RA3ABC.NOT", std::ios::binary);
    for (int n = 0; n < 40; ++n) notes << (n % 24 < 10 ? "0" : "") << n % 24 << ":30 DL1ABC     a note\r\n";
    std::ofstream runs(folder / "RA3ABC.TRN", std::ios::binary);
    for (int n = 1; n <= 28; ++n)
      runs << "2026-12-" << (n < 10 ? "0" : "") << n << " 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3\n";
  }
  ~ReportFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

const ReportFolder& Folder() {
  static const ReportFolder folder;
  return folder;
}

void BM_ReportPage3000Qsos(benchmark::State& state) {
  const auto& folder = Folder();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto sources = report::ReadSources(folder.folder / "RA3ABC.LOG");
    const std::string page = report::RenderReportPage(sources);
    report::WritePage(folder.folder / "RA3ABC.html", page);
    bytes = page.size();
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportPage3000Qsos)->Unit(benchmark::kMillisecond);

// The parts: reading and scoring, and making the page from what was read.
void BM_ReadAndScore3000Qsos(benchmark::State& state) {
  const auto& folder = Folder();
  for (auto _ : state) benchmark::DoNotOptimize(report::ReadSources(folder.folder / "RA3ABC.LOG"));
}
BENCHMARK(BM_ReadAndScore3000Qsos)->Unit(benchmark::kMillisecond);

void BM_RenderPage3000Qsos(benchmark::State& state) {
  const auto sources = report::ReadSources(Folder().folder / "RA3ABC.LOG");
  for (auto _ : state) benchmark::DoNotOptimize(report::RenderReportPage(sources));
}
BENCHMARK(BM_RenderPage3000Qsos)->Unit(benchmark::kMillisecond);

}  // namespace
