/*
 * Keeps the trainer's settings, its random draws and the life of a timed run, with the shared
 * state in st.training. StartTimedRunIfDue clears the run and has the generator seeded,
 * CheckLoggedQso adds a verdict for a stored QSO, and EndTimedRunIfDue totals, records and shows
 * the run before clearing it. RunFigures pairs verdicts with log records by position, so during a
 * run CheckLoggedQso must be called once for each QSO added to the log.
 */
#include "zvklog/trainer/training_run.h"

#include <chrono>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/model/record_limits.h"
#include "zvklog/trainer/training_results.h"
#include "zvklog/model/station_files.h"
#include "zvklog/model/training_settings.h"
#include "zvklog/screens/query_alert.h"

namespace zvk {
namespace {

constexpr auto kNoticeTime = std::chrono::seconds(2);

// Moves the state on by a fixed step and returns a scrambled copy of it. The same starting state
// gives the same sequence; the unsigned arithmetic may wrap.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

bool UsesOwnGenerator(const RunState& st) {
  return st.training.settings.seed != 0 || SimulatesBand(st.training.settings);
}

}  // namespace

void LoadTrainingSettings(RunState& st) {
  const TrainingSettingsFile read = ReadTrainingSettingsFile(FolderFile(st, kTrainingSettingsFileName));
  st.training.settings = read.settings;
  if (read.notice.empty()) return;
  auto& s = st.screen();
  const int row = ++st.startup.SetupRow;
  // Columns 4 to 77 hold 74 characters, which is why the notice is cut to 74.
  screen::ClearWindow(s, 4, row, 77, row, screen::Blue, screen::Yellow);
  s.Write(read.notice.substr(0, 74));
  SoundQueryAlert(st, false);
  ui::Delay(st.ui, kNoticeTime);
}

std::string SaveTrainingSettings(RunState& st) {
  return WriteTrainingSettingsFile(FolderFile(st, kTrainingSettingsFileName), st.training.settings);
}

std::uint32_t TrainerDraw(RunState& st, std::uint32_t range) {
  if (!UsesOwnGenerator(st)) return st.platform().random.Next(range);
  if (range == 0) return 0;
  TrainingState& t = st.training;
  // Seeding waits for the first draw. A set seed is used as it is; otherwise the program's
  // generator supplies one, and the + 1 keeps it from being 0, which stands for "no seed" in the
  // settings. The seed goes into the run's record, so t.run must be cleared before this and not
  // after.
  if (!t.seeded) {
    t.random_state = t.settings.seed != 0 ? t.settings.seed : st.platform().random.Next(0xFFFFFFFFu) + 1u;
    t.run.seed = static_cast<std::uint32_t>(t.random_state);
    t.seeded = true;
  }
  return static_cast<std::uint32_t>(SplitMix(t.random_state) % range);
}

void StartTimedRunIfDue(RunState& st) {
  TrainingState& t = st.training;
  if (t.settings.minutes <= 0 || t.run.started) return;
  t.run = TimedRun{};
  t.run.started = true;
  t.run.start = st.platform().clock.Now();
  t.run.start_utc = st.platform().clock.NowUtc();
  // RunFigures starts at the record after this count, which keeps earlier QSOs out of the run.
  t.run.log_count_at_start = st.log.Count();
  t.seeded = false;
  t.band_given = false;
  t.callers.clear();
  TrainerDraw(st, 1);  // seeds the run, and so its record
}

bool TimedRunIsUp(RunState& st) {
  const TimedRun& run = st.training.run;
  return run.started &&
         (run.over || st.platform().clock.Now() - run.start >= std::chrono::minutes(st.training.settings.minutes));
}

void CheckLoggedQso(RunState& st) {
  TrainingState& t = st.training;
  if (!t.run.started || t.run.over) {
    t.truth.reset();
    return;
  }
  // A QSO without a known truth counts as busted. Field brings the truth to the form of the entry
  // fields, so padding does not make equal texts differ.
  const bool verified = t.truth && Field(t.truth->call, kCallFieldMax) == st.entry.CallField &&
                        Field(t.truth->exchange, 8) == st.entry.ExchangeField;
  t.run.checked.push_back({st.platform().clock.Now() - t.run.start, verified});
  t.truth.reset();
}

TrainingRun RunFigures(const RunState& st) {
  const TrainingState& t = st.training;
  TrainingRun r;
  const auto& u = t.run.start_utc;
  r.year = u.year, r.month = u.month, r.day = u.day, r.hour = u.hour, r.minute = u.minute;
  r.minutes = t.settings.minutes;
  r.activity = t.settings.activity;
  r.conditions = ConditionsText(t.settings);
  r.seed = t.run.seed;
  const std::size_t first = t.run.log_count_at_start + 1;
  // With 120 QSOs in the log at the start, record 121 belongs to checked[0], 122 to checked[1] and
  // so on. The loop stops at the shorter of the two. A busted QSO still counts in the claimed
  // score.
  for (std::size_t n = first, i = 0; n <= st.log.Count() && i < t.run.checked.size(); ++n, ++i) {
    const Qso& q = st.log.At(n);
    const int points = q.score ? static_cast<int>(NumberOrZero(q.score->PointsText)) : 0;
    ++r.qsos;
    r.claimed += points;
    if (t.run.checked[i].verified) r.verified += points;
    else ++r.busts;
  }
  // The most QSOs within any ten minutes of the run.
  const auto& checked = t.run.checked;
  // For each QSO as the last of a window, j moves up to the first one less than ten minutes older.
  // QSOs at 0, 4, 9 and 10 minutes give 3: at the last one the QSO at 0 has just dropped out. This
  // needs the times in rising order.
  for (std::size_t i = 0, j = 0; i < checked.size(); ++i) {
    while (checked[i].at - checked[j].at >= std::chrono::minutes(10)) ++j;
    r.best10 = std::max(r.best10, static_cast<int>(i - j + 1));
  }
  return r;
}

bool EndTimedRunIfDue(RunState& st) {
  TrainingState& t = st.training;
  if (!TimedRunIsUp(st) || t.run.over) return false;
  // Set before the results are shown: TimedRunIsUp stays true, but a further call of this function
  // returns false instead of recording the run twice.
  t.run.over = true;
  st.platform().speaker.SilenceVoices(st.platform().clock.Now());
  const TrainingRun figures = RunFigures(st);
  const auto history = StationFile(st, kTrainingHistorySuffix);
  // Read before the new line is appended, so that this run is not listed among the earlier ones.
  std::vector<TrainingRun> earlier = ReadTrainingHistory(history);
  const std::string notice = AppendTrainingRun(history, figures);
  ShowTrainingResults(st, figures, earlier, notice);
  // The next CQ starts a new run.
  t.run = TimedRun{};
  t.callers.clear();
  t.truth.reset();
  st.operating.Qso.Simulated.StationCall.clear();
  st.keyer.TrainerCue = kCueNothing;
  return true;
}

// The largest draw is 2^24 - 1, so the quotient stays below 1.
double TrainerUniform(RunState& st) { return TrainerDraw(st, 1u << 24) / static_cast<double>(1u << 24); }

}  // namespace zvk
