// The sender of the program thread on the real clock, keying through the
// real transmitter thread: keyboard sending of text typed ahead, and
// function-key messages one after another, each for 60 s. Every edge the
// line takes is compared with its ideal instant: for keyboard sending the
// schedule of whole units from the first key-down (so that a late wake-up
// of the program thread that moves the rest of the text shows as drift),
// for the messages each message's own schedule from its PTT edge. Reported:
// p50, p99 and max of the edge error and the drift (mean error of the last
// tenth minus the first).
//
// ZVK_BENCH_LOAD=1 keeps every core busy with spinning threads of ordinary
// priority beside it; the transmitter asks for SCHED_FIFO (root, or an
// rtprio limit), the program thread runs as an ordinary thread, as in zvklog.
#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/fake/fake_platform.h"
#include "platform/keying/line_transmitter.h"
#include "platform/linux/real_time_thread.h"
#include "platform/linux/system_clock.h"
#include "real_time_bench.h"
#include "support/operating_start.h"
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/qso_keys.h"
#include "zvklog/cw/sender.h"
#include "zvklog/model/run_state.h"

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

// Every key of the text typed before the first one is read.
class TypedAheadKeyboard : public platform::Keyboard {
 public:
  void Type(Key key) { keys_.push_back(key); }
  Key ReadKey() override {
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool KeyPressed() override { return !keys_.empty(); }
  bool WaitForKey(MonoTime deadline) override {
    if (!keys_.empty()) return true;
    std::this_thread::sleep_until(deadline);
    return false;
  }

 private:
  std::deque<Key> keys_;
};

// The real transmitter, noting every edge the program thread queues.
class NotingTransmitter : public platform::Transmitter {
 public:
  NotingTransmitter(platform::KeyingLine& line, platform::Speaker& speaker) : real(line, speaker) {
    queued.reserve(1 << 16);
  }
  void Queue(const LineEdge& edge) override {
    queued.push_back(edge);
    real.Queue(edge);
    // An edge the program thread queued after its instant is late before
    // the transmitter sees it.
    if (MonoClock::now() > edge.at) late_by = std::max(late_by, MonoClock::now() - edge.at);
  }
  MonoTime StopAfterElement() override { return real.StopAfterElement(); }
  std::string TakeFault() override { return real.TakeFault(); }
  bool RealTime() override { return real.RealTime(); }
  // The instants at which the line's state changes, as queued.
  std::vector<std::pair<MonoTime, LineState>> Changes() const {
    std::vector<std::pair<MonoTime, LineState>> changes;
    LineState state = LineState::Idle;
    for (const auto& e : queued) {
      if (!e.line || *e.line == state) continue;
      state = *e.line;
      changes.push_back({e.at, state});
    }
    return changes;
  }
  platform::keying::LineTransmitter real;
  std::vector<LineEdge> queued;
  std::chrono::nanoseconds late_by{0};  // the latest any edge was queued
};

// A station on the real clock and the real transmitter, ready to key at
// 28 WpM with an exact calibration.
struct RealTimeStation {
  RealTimeStation()
      : fake("."),
        transmitter(line, speaker),
        platform{fake.console, keyboard, clock, speaker, line, transmitter, fake.random, fake.rig,
                 [] { return std::size_t(1) << 26; }, "."},
        st(platform) {
    testing::StartOperating(st, [](RunState& s) {
      InitMorseTable(s);
      s.settings.CalibrationFactor = 120;
      ApplyCalibration(s, 120);
    });
  }
  platform::fake::FakePlatform fake;  // the parts that take no time: console, random, rig
  TypedAheadKeyboard keyboard;
  platform::posix::SystemClock clock;
  TimingLine line;
  NoSpeaker speaker;
  NotingTransmitter transmitter;
  platform::Platform platform;
  RunState st;
};

double Micros(std::chrono::nanoseconds d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The ideal line of a text from at on: each element key down for 1 or 3
// units, 1 unit up, 2 more after a character's last; a space pauses.
void IdealText(std::vector<std::pair<MonoTime, LineState>>& ideal, MonoTime& at, const KeyerState& k,
               const std::string& text, int space_units) {
  const auto unit = k.DotTable[14];
  for (char ch : text) {
    if (ch == ' ') {
      at += space_units * unit;
      continue;
    }
    for (char element : k.MorseTable[MorseIndex(ch)]) {
      ideal.push_back({at, LineState::KeyDown});
      at += (element - '0') * unit;
      ideal.push_back({at, LineState::Ptt});
      at += unit;
    }
    at += 2 * unit;
  }
}

void Report(benchmark::State& state, std::vector<std::chrono::nanoseconds> errors) {
  if (errors.empty()) {
    state.SkipWithError("nothing was keyed");
    return;
  }
  const std::size_t tenth = std::max<std::size_t>(1, errors.size() / 10);
  auto mean = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += Micros(errors[i]);
    return sum / double(to - from);
  };
  const double drift = mean(errors.size() - tenth, errors.size()) - mean(0, tenth);
  for (auto& e : errors) e = e < 0ns ? -e : e;
  std::sort(errors.begin(), errors.end());
  state.counters["edges"] = double(errors.size());
  state.counters["p50_us"] = Micros(errors[errors.size() / 2]);
  state.counters["p99_us"] = Micros(errors[errors.size() * 99 / 100]);
  state.counters["max_us"] = Micros(errors.back());
  state.counters["drift_us"] = drift;
}

// Alt+K and "PARIS " typed ahead for 60 s, then Esc.
void BM_KeyboardSending60Seconds(benchmark::State& state) {
  Load load;
  for (auto _ : state) {
    RealTimeStation b;
    RunState& st = b.st;
    const std::string word = "PARIS ";
    std::vector<std::pair<MonoTime, LineState>> ideal;
    MonoTime at{};
    while (at - MonoTime{} < 60s) {
      IdealText(ideal, at, st.keyer, word, 6);  // the keyboard's word pause
      for (char ch : word) b.keyboard.Type(Key::Char(ch));
    }
    b.keyboard.Type(Key::Esc);
    state.counters["real_time"] = b.transmitter.real.RealTime();
    KeyboardSendingMode(st);
    b.clock.SleepUntil(st.keyer.SendCursor + 50ms);
    // The ideal from the instant the first key-down was queued for.
    const auto queued = b.transmitter.Changes();
    const auto set = b.line.Taken();
    std::vector<std::chrono::nanoseconds> errors;
    MonoTime first{};
    for (std::size_t i = 0, k = 0; i < set.size() && k < ideal.size(); ++i) {
      if (set[i].second != LineState::KeyDown && k == 0) continue;  // the mode's PTT
      if (set[i].second == LineState::Idle) break;
      if (k == 0) first = queued[i].first;
      errors.push_back(set[i].first - (first + (ideal[k].first - ideal[0].first)));
      ++k;
    }
    state.counters["queued_late_max_us"] = Micros(b.transmitter.late_by);
    Report(state, std::move(errors));
  }
}
BENCHMARK(BM_KeyboardSending60Seconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// F1's message sent again and again for 60 s, each from its own PTT on:
// every edge against the message's schedule of PTT delay and whole units.
void BM_FunctionKeyMessages60Seconds(benchmark::State& state) {
  Load load;
  for (auto _ : state) {
    RealTimeStation b;
    RunState& st = b.st;
    const std::string text = "CQ TEST Q1OWN";
    // One message's ideal line from its PTT on.
    std::vector<std::pair<MonoTime, LineState>> ideal{{MonoTime{}, LineState::Ptt}};
    MonoTime at = MonoTime{} + st.keyer.PttDelay;
    IdealText(ideal, at, st.keyer, text, 2);
    ideal.push_back({at, LineState::Idle});
    state.counters["real_time"] = b.transmitter.real.RealTime();
    const MonoTime until = MonoClock::now() + 60s;
    while (MonoClock::now() < until) {
      SendText(st, text, true);
      std::this_thread::sleep_for(20ms);  // as the operator's next key
    }
    b.clock.SleepUntil(st.keyer.SendCursor + 50ms);
    // Each message's edges are at whole units from its PTT as queued (checked
    // against the ideal), and each is set at its queued instant.
    const auto queued = b.transmitter.Changes();
    const auto set = b.line.Taken();
    // The key's edges are the CW; the PTT's, at each message's start and
    // end, are reported on their own: the release is queued once the
    // program thread has served the keys up to the message's end (a key
    // then may hold PTT for a request), so it is as late as that thread.
    std::vector<std::chrono::nanoseconds> errors;
    std::chrono::nanoseconds ptt_worst{0};
    std::size_t off_schedule = 0;
    MonoTime message_start{};
    bool key_was_down = false;
    for (std::size_t i = 0, k = 0; i < set.size() && i < queued.size(); ++i) {
      if (k == 0) message_start = queued[i].first;
      if (queued[i].first - message_start != ideal[k].first - MonoTime{}) ++off_schedule;
      const bool key_edge = set[i].second == LineState::KeyDown || key_was_down;
      key_was_down = set[i].second == LineState::KeyDown;
      const auto error = set[i].first - queued[i].first;
      if (key_edge) {
        errors.push_back(error);
      } else {
        ptt_worst = std::max(ptt_worst, error);
      }
      k = set[i].second == LineState::Idle ? 0 : std::min(k + 1, ideal.size() - 1);
    }
    state.counters["off_schedule"] = double(off_schedule);
    state.counters["ptt_max_us"] = Micros(ptt_worst);
    state.counters["queued_late_max_us"] = Micros(b.transmitter.late_by);
    Report(state, std::move(errors));
  }
}
BENCHMARK(BM_FunctionKeyMessages60Seconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The machine's own: a SCHED_FIFO thread of the transmitter's priority
// sleeping to an absolute deadline every millisecond for 10 s, each wake-up
// against its deadline.
void BM_RealTimeWakeUp10Seconds(benchmark::State& state) {
  Load load;
  for (auto _ : state) {
    std::vector<std::chrono::nanoseconds> late;
    late.reserve(10'000);
    bool real_time = false;
    platform::posix::SystemClock clock;
    std::thread thread = platform::posix::StartTimeKeepingThread(platform::posix::kTransmitterPriority, [&](bool rt) {
      real_time = rt;
      MonoTime at = MonoClock::now() + 10ms;
      for (int i = 0; i < 10'000; ++i, at += 1ms) {
        clock.SleepUntil(at);
        late.push_back(MonoClock::now() - at);
      }
    });
    thread.join();
    state.counters["real_time"] = real_time;
    Report(state, std::move(late));
  }
}
BENCHMARK(BM_RealTimeWakeUp10Seconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace zvk
