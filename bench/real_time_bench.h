#pragma once
// What the keyer's benchmarks on the real clock share: a keying line that
// notes when each state was set, a speaker that plays nothing, and the load
// of spinning threads on every core (ZVK_BENCH_LOAD=1) beside them.
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/platform.h"

namespace zvk::bench {

// Notes each state the transmitter sets, with the moment it was set.
class TimingLine : public platform::KeyingLine {
 public:
  TimingLine() { sets_.reserve(1 << 16); }
  std::string Open(int) override { return ""; }
  bool Set(platform::LineState state) override {
    const platform::MonoTime now = platform::MonoClock::now();
    std::lock_guard lock(mutex_);
    sets_.push_back({now, state});
    return true;
  }
  std::string Failure() const override { return ""; }
  void Release() override {}
  std::vector<std::pair<platform::MonoTime, platform::LineState>> Taken() {
    std::lock_guard lock(mutex_);
    return sets_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<platform::MonoTime, platform::LineState>> sets_;
};

class NoSpeaker : public platform::Speaker {
 public:
  void Tone(platform::MonoTime, int) override {}
};

// Spinning threads of ordinary priority on every core while the benchmark
// runs, when ZVK_BENCH_LOAD=1 asks for them; each named kThreadName.
class Load {
 public:
  static constexpr const char* kThreadName = "zvk-bench-load";
  Load() {
    const char* wanted = std::getenv("ZVK_BENCH_LOAD");
    if (!wanted || std::string(wanted) != "1") return;
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i)
      threads_.emplace_back([this] {
        pthread_setname_np(pthread_self(), kThreadName);
        while (!stop_) benchmark::DoNotOptimize(stop_.load(std::memory_order_relaxed));
      });
  }
  ~Load() {
    stop_ = true;
    for (auto& t : threads_) t.join();
  }
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;
  // The CPU the spinning threads have used, to be taken off the process's.
  double CpuSeconds() {
    double total = 0;
    for (auto& t : threads_) {
      clockid_t id;
      timespec used{};
      if (pthread_getcpuclockid(t.native_handle(), &id) == 0 && clock_gettime(id, &used) == 0)
        total += used.tv_sec + used.tv_nsec / 1e9;
    }
    return total;
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace zvk::bench
