// The keyer on the real clock: the transmitter thread keying a 60-second
// message, each edge's error against its ideal instant (p50, p99, max and
// the drift from the first tenth to the last), the process's CPU while it
// keys, how soon Esc puts the key up, the CPU of rendering the side tone
// and of the audio thread on a real device.
//
// ZVK_BENCH_LOAD=1 keeps every core busy with spinning threads beside it
// (run it so, as root or with an rtprio limit, for the figure under load).
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/audio/alsa_speaker.h"
#include "platform/audio/tone_renderer.h"
#include "platform/keying/line_transmitter.h"
#include "platform/platform.h"
#include "real_time_bench.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using platform::LineEdge;
using platform::LineState;
using platform::MonoClock;
using platform::MonoTime;

using bench::Load;
using bench::NoSpeaker;
using bench::TimingLine;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Micros(std::chrono::nanoseconds d) { return std::chrono::duration<double, std::micro>(d).count(); }

// "PARIS " at 28 WpM for 60 s: each element's key-down and key-up edges.
std::vector<LineEdge> ParisFor60Seconds(MonoTime start) {
  const auto unit = std::chrono::nanoseconds(1'200'000'000 / 28);
  const std::vector<std::string> word = {"1331", "13", "131", "11", "111"};  // P A R I S
  std::vector<LineEdge> edges;
  MonoTime at = start;
  edges.push_back({at, LineState::Ptt, 0});
  at += 30ms;
  while (at - start < 60s) {
    for (const auto& letter : word) {
      for (char element : letter) {
        edges.push_back({at, LineState::KeyDown, 544});
        at += (element - '0') * unit;
        edges.push_back({at, LineState::Ptt, 0});
        at += unit;
      }
      at += 2 * unit;
    }
    at += 4 * unit;
  }
  edges.push_back({at, LineState::Idle, 0});
  return edges;
}

void BM_TransmitterKeying60Seconds(benchmark::State& state) {
  Load load;
  for (auto _ : state) {
    TimingLine line;
    NoSpeaker speaker;
    platform::keying::LineTransmitter tx(line, speaker);
    const bool real_time = tx.RealTime();
    const auto edges = ParisFor60Seconds(MonoClock::now() + 100ms);
    const double cpu_before = CpuSeconds() - load.CpuSeconds();
    for (const auto& e : edges) tx.Queue(e);
    std::this_thread::sleep_until(edges.back().at + 50ms);
    const double cpu = CpuSeconds() - load.CpuSeconds() - cpu_before;
    const auto times = line.Taken();
    std::vector<std::chrono::nanoseconds> errors;
    for (std::size_t i = 0; i < times.size() && i < edges.size(); ++i) errors.push_back(times[i].first - edges[i].at);
    const std::size_t tenth = errors.size() / 10;
    auto mean = [&](std::size_t from, std::size_t to) {
      double sum = 0;
      for (std::size_t i = from; i < to; ++i) sum += Micros(errors[i]);
      return sum / double(to - from);
    };
    const double drift = mean(errors.size() - tenth, errors.size()) - mean(0, tenth);
    std::sort(errors.begin(), errors.end());
    state.counters["edges"] = double(errors.size());
    state.counters["p50_us"] = Micros(errors[errors.size() / 2]);
    state.counters["p99_us"] = Micros(errors[errors.size() * 99 / 100]);
    state.counters["max_us"] = Micros(errors.back());
    state.counters["drift_us"] = drift;
    state.counters["cpu_percent"] = 100 * cpu / Micros(edges.back().at - edges.front().at) * 1e6;
    state.counters["real_time"] = real_time;
  }
}
BENCHMARK(BM_TransmitterKeying60Seconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Esc in the middle of a 150 ms element: how late the key-up is against the
// element's end; and Esc with the key up: how soon the line goes idle.
void BM_EscToKeyUp(benchmark::State& state) {
  Load load;
  std::vector<double> down_late, up_late;
  for (auto _ : state) {
    TimingLine line;
    NoSpeaker speaker;
    platform::keying::LineTransmitter tx(line, speaker);
    const MonoTime t0 = MonoClock::now() + 5ms;
    tx.Queue({t0, LineState::KeyDown, 544});
    tx.Queue({t0 + 150ms, LineState::Ptt, 0});
    tx.Queue({t0 + 200ms, LineState::KeyDown, 544});
    tx.Queue({t0 + 10s, LineState::Ptt, 0});
    std::this_thread::sleep_until(t0 + 60ms);
    const MonoTime key_up = tx.StopAfterElement();
    tx.Queue({key_up, LineState::Idle, 0});
    std::this_thread::sleep_until(t0 + 220ms);
    auto times = line.Taken();
    if (times.size() >= 3) down_late.push_back(Micros(times[1].first - (t0 + 150ms)));
    // Key up: a message waiting for a far edge, Esc, the idle at once.
    const MonoTime t1 = MonoClock::now();
    tx.Queue({t1, LineState::Ptt, 0});
    tx.Queue({t1 + 10s, LineState::KeyDown, 544});
    std::this_thread::sleep_for(5ms);
    const MonoTime stopped = tx.StopAfterElement();
    tx.Queue({stopped, LineState::Idle, 0});
    std::this_thread::sleep_for(20ms);
    times = line.Taken();
    up_late.push_back(Micros(times.back().first - stopped));
  }
  auto worst = [](std::vector<double> v) { return v.empty() ? -1.0 : *std::max_element(v.begin(), v.end()); };
  state.counters["key_down_worst_late_us"] = worst(down_late);
  state.counters["key_up_worst_to_idle_us"] = worst(up_late);
}
BENCHMARK(BM_EscToKeyUp)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// One second of side tone at 48 kHz in periods of 120 samples, a tone
// keyed on and off every 43 ms: the CPU the audio thread spends per second
// of sound is this time per second.
void BM_ToneRenderOneSecond(benchmark::State& state) {
  std::vector<std::int16_t> period(120);
  for (auto _ : state) {
    platform::audio::ToneRenderer renderer(48000, 5ms);
    const MonoTime t0{};
    for (int i = 0; i < 24; ++i) renderer.Add(t0 + i * 43ms, i % 2 ? 0 : 544);
    for (int p = 0; p < 400; ++p) {
      renderer.Render(t0 + std::chrono::microseconds(2500) * p, period);
      benchmark::DoNotOptimize(period.data());
    }
  }
}
BENCHMARK(BM_ToneRenderOneSecond)->Unit(benchmark::kMicrosecond);

// The audio thread on a real device (ZVK_BENCH_ALSA_DEVICE; skipped without
// it): the process's CPU while 10 s of CW at 28 WpM sound through it.
void BM_AlsaSpeakerCpuWhileSounding(benchmark::State& state) {
  const char* device = std::getenv("ZVK_BENCH_ALSA_DEVICE");
  if (!device) {
    state.SkipWithError("set ZVK_BENCH_ALSA_DEVICE to an ALSA device");
    return;
  }
  for (auto _ : state) {
    auto speaker = platform::audio::AlsaSpeaker::Open(device);
    if (!speaker) {
      state.SkipWithError("the device does not open");
      return;
    }
    const MonoTime start = MonoClock::now() + 100ms;
    const double cpu_before = CpuSeconds();
    MonoTime at = start;
    const auto unit = std::chrono::nanoseconds(1'200'000'000 / 28);
    while (at - start < 10s) {
      std::this_thread::sleep_until(at);
      speaker->Tone(at, 544);
      at += unit;
      std::this_thread::sleep_until(at);
      speaker->Tone(at, 0);
      at += unit;
    }
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpu_before) / std::chrono::duration<double>(at - start).count();
  }
}
BENCHMARK(BM_AlsaSpeakerCpuWhileSounding)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zvk
