#include "zvklog/trainer/training_run.h"

#include <chrono>

#include "screen/helpers.h"
#include "zvklog/model/station_files.h"
#include "zvklog/model/training_settings.h"
#include "zvklog/screens/query_alert.h"

namespace zvk {
namespace {

constexpr auto kNoticeTime = std::chrono::seconds(2);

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
  if (!t.seeded) {
    t.random_state = t.settings.seed != 0 ? t.settings.seed : st.platform().random.Next(0xFFFFFFFFu) + 1u;
    t.run.seed = static_cast<std::uint32_t>(t.random_state);
    t.seeded = true;
  }
  return static_cast<std::uint32_t>(SplitMix(t.random_state) % range);
}

double TrainerUniform(RunState& st) { return TrainerDraw(st, 1u << 24) / static_cast<double>(1u << 24); }

}  // namespace zvk
