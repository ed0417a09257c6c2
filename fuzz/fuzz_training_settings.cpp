// The trainer settings reader and the training history's line reader on
// arbitrary bytes: every setting stays within its range, what the writer
// makes of the settings reads back as the same settings, and a history line
// that reads writes back as a line that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text_file.h"
#include "zvklog/model/training_history.h"
#include "zvklog/model/training_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = zvk::SplitTextLines(bytes, zvk::kTrainingLineMax);
  const zvk::TrainingSettings s = zvk::ParseTrainingSettings(lines).settings;
  auto in = [](long v, const zvk::TrainingRange& r) { return v >= r.low && v <= r.high; };
  if (!in(s.activity, zvk::kActivityRange) || !in(s.pitch, zvk::kPitchRange) ||
      !in(s.bandwidth, zvk::kBandwidthRange) || !in(s.minutes, zvk::kMinutesRange))
    std::abort();
  const auto again = zvk::ParseTrainingSettings(zvk::TrainingSettingsLines(s));
  if (!(again.settings == s) || !again.refused.empty()) std::abort();
  for (const auto& line : lines) {
    if (auto run = zvk::ParseTrainingRunLine(line)) {
      if (zvk::ParseTrainingRunLine(zvk::TrainingRunLine(*run)) != run) std::abort();
    }
  }
  return 0;
}
