// The trainer's mixer: the CPU the audio thread spends on a pile-up of six
// stations with every band condition on (QRN with crashes, QSB, flutter on
// two of them, QRM) at 48 kHz, as a share of one core; offline in periods
// of 256 samples, and on a real device (ZVK_BENCH_ALSA_DEVICE) for
// ZVK_BENCH_SECONDS (10 unless set; 600 for the ten-minute underrun check)
// with the underruns counted (ZVK_BENCH_PLAIN=1: the device alone, for
// comparison). ZVK_BENCH_LOAD=1 keeps every core busy beside it.
// bench/alsa_pileup.sh runs it on a paced virtual card of its own.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/alsa_speaker.h"
#include "platform/audio/voice_mixer.h"
#include "real_time_bench.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using platform::BandConditions;
using platform::MonoClock;
using platform::MonoTime;
using platform::ToneVoice;

constexpr int kRate = 48000;
constexpr int kVoices = 6;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds of each thread of the process but the load's, by name,
// from /proc.
std::vector<std::pair<std::string, double>> ThreadCpuSeconds() {
  std::vector<std::pair<std::string, double>> seconds;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::string name = text.substr(open + 1, close - open - 1);
    if (name == bench::Load::kThreadName) continue;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
      if (i == 14) utime = std::stod(field);
      if (i == 15) {
        stime = std::stod(field);
        break;
      }
    }
    seconds.emplace_back(std::move(name), (utime + stime) / tick);
  }
  return seconds;
}

BandConditions EveryCondition() {
  BandConditions band;
  band.on = true;
  band.pitch = 600;
  band.bandwidth = 500;
  band.noise = 0.3;
  band.crashes_per_second = 0.7;
  band.qsb_depth = 0.8;
  band.qsb_seconds = 6;
  band.flutter_depth = 0.8;
  band.flutter_hertz = 15;
  for (int i = 0; i < 40; ++i) band.qrm_keying.push_back(i % 3 ? 50ms : 150ms);
  band.qrm_hertz = 820;
  band.qrm_level = 0.5;
  band.seed = 99;
  return band;
}

// Each voice keyed on and off at its own speed for the whole time, all of
// them overlapping: the heaviest a pile-up gets.
template <typename Sink>
void KeySixVoices(MonoTime start, std::chrono::seconds length, Sink&& sink) {
  for (int v = 1; v <= kVoices; ++v) {
    const ToneVoice voice{v, 0.3 + 0.1 * v, v <= 2};
    const auto unit = std::chrono::microseconds(40'000 + 5'000 * v);
    for (MonoTime at = start + 13ms * v; at < start + length; at += 2 * unit) {
      sink(at, 450 + 50 * v, voice);
      sink(at + unit, 0, voice);
    }
  }
}

void BM_MixerSixVoicesEveryCondition(benchmark::State& state) {
  constexpr std::size_t kPeriod = 256;
  constexpr auto kLength = 10s;
  std::vector<std::int16_t> period(kPeriod);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::audio::VoiceMixer mixer(kRate, 5ms);
    mixer.SetBand(EveryCondition());
    const MonoTime t0{};
    KeySixVoices(t0, kLength, [&](MonoTime at, int hertz, const ToneVoice& v) { mixer.VoiceTone(at, hertz, v); });
    state.ResumeTiming();
    const std::size_t periods = kRate * kLength.count() / kPeriod;
    const auto begin = std::chrono::steady_clock::now();
    for (std::size_t p = 0; p < periods; ++p) {
      mixer.Render(t0 + std::chrono::nanoseconds(static_cast<std::int64_t>(p * kPeriod) * 1'000'000'000 / kRate), period);
      benchmark::DoNotOptimize(period.data());
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  state.counters["core_percent"] =
      100 * seconds / (static_cast<double>(state.iterations()) * static_cast<double>(kLength.count()));
}
BENCHMARK(BM_MixerSixVoicesEveryCondition)->Unit(benchmark::kMillisecond);

void BM_AlsaPileupCpuAndUnderruns(benchmark::State& state) {
  const char* device = std::getenv("ZVK_BENCH_ALSA_DEVICE");
  if (!device) {
    state.SkipWithError("set ZVK_BENCH_ALSA_DEVICE to an ALSA device");
    return;
  }
  const char* seconds_text = std::getenv("ZVK_BENCH_SECONDS");
  const auto length = std::chrono::seconds(seconds_text ? std::atoi(seconds_text) : 10);
  bench::Load load;
  for (auto _ : state) {
    auto speaker = platform::audio::AlsaSpeaker::Open(device);
    if (!speaker) {
      state.SkipWithError("the device does not open");
      return;
    }
    // ZVK_BENCH_PLAIN=1: the same device with no band and no voices, for
    // the underruns the machine and the sound server give by themselves.
    const bool plain = std::getenv("ZVK_BENCH_PLAIN") != nullptr;
    if (!plain) speaker->SetBand(EveryCondition());
    const MonoTime start = MonoClock::now() + 200ms;
    // Handed over a second ahead, as the trainer hands a caller's edges.
    std::vector<std::tuple<MonoTime, int, ToneVoice>> edges;
    if (!plain)
      KeySixVoices(start, length, [&](MonoTime at, int hertz, const ToneVoice& v) { edges.emplace_back(at, hertz, v); });
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    const double cpu_before = CpuSeconds() - load.CpuSeconds();
    for (const auto& [at, hertz, voice] : edges) {
      std::this_thread::sleep_until(at - 1s);
      speaker->VoiceTone(at, hertz, voice);
    }
    std::this_thread::sleep_until(start + length);
    // The process's CPU but the load's.
    const double seconds = std::chrono::duration<double>(length).count();
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - load.CpuSeconds() - cpu_before) / seconds;
    state.counters["underruns"] = speaker->underruns();
    // The audio thread, and the busiest thread: the audio thread rendering,
    // or the sound server's plugin carrying its samples.
    double audio = 0, busiest = 0;
    for (const auto& [name, used] : ThreadCpuSeconds()) {
      if (name == platform::audio::AlsaSpeaker::kThreadName) audio = used;
      busiest = std::max(busiest, used);
    }
    state.counters["audio_thread_percent"] = 100 * audio / seconds;
    state.counters["busiest_thread_percent"] = 100 * busiest / seconds;
  }
}
BENCHMARK(BM_AlsaPileupCpuAndUnderruns)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zvk
