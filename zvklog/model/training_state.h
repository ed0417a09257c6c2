#pragma once
// What the trainer keeps beyond the station of the QSO: its settings, the
// stations of a pile-up and the timed run.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "zvklog/model/training_settings.h"

namespace zvk {

// One station calling in a pile-up.
struct Caller {
  std::string call;
  std::string true_exchange;  // what it really sends, zeros as zeros
  std::string sent_exchange;  // as it sends it, with its cut zeros
  int tone = 600;             // Hz
  int speed = 14;             // speed step
  double level = 1.0;         // its strength, 1 at full
  std::chrono::milliseconds delay{0};  // how long after the operator it starts
  int patience = 3;           // calls it makes without an answer before it leaves
  bool lid = false;           // calls out of turn, needs the exchange twice
  bool repeats_number = false;
  bool asked_again = false;   // a lid that needs the exchange twice has asked
  bool flutter = false;
  int voice = 1;              // its voice in the mixer
};

// A QSO logged during a timed run, as the log check found it.
struct CheckedQso {
  std::chrono::nanoseconds at{};  // since the run's first CQ
  bool verified = false;          // call and number as the station sent them
};

struct TimedRun {
  bool started = false;
  bool over = false;
  platform::MonoTime start{};
  platform::UtcDateTime start_utc{};
  std::uint32_t seed = 0;
  std::size_t log_count_at_start = 0;  // QSOs of the log before the run
  std::vector<CheckedQso> checked;
};

// What the station worked in this QSO really sent, for the log check.
struct SentTruth {
  std::string call;
  std::string exchange;  // zeros as zeros
};

struct TrainingState {
  TrainingSettings settings;
  bool band_given = false;  // the speaker has the band of the settings
  // The trainer's own generator for a seeded run (splitmix64 state).
  std::uint64_t random_state = 0;
  bool seeded = false;
  std::vector<Caller> callers;
  int next_voice = 1;
  std::optional<SentTruth> truth;
  std::string worked_call;  // the caller worked last: it leaves at the next CQ
  TimedRun run;
};

}  // namespace zvk
