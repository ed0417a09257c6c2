#pragma once
// The trainer's own settings, kept in ZVK-TRAIN.ini beside the log: one
// name=value a line, which a user may also write by hand. The defaults are
// the plain trainer: one caller, a quiet band, no end to the run.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

inline constexpr std::string_view kTrainingSettingsFileName = "ZVK-TRAIN.ini";
// A line of the file is read as at most this many characters.
inline constexpr std::size_t kTrainingLineMax = 80;
inline constexpr std::size_t kTrainingLinesMax = 100;

struct TrainingSettings {
  int activity = 1;  // the mean number of callers after a CQ, 1 to 9
  bool qrn = false;
  bool qsb = false;
  bool qrm = false;
  bool flutter = false;
  bool lids = false;
  // The receiver: the centre of its passband and its width. The defaults
  // put the callers of the plain trainer, 400 to 699 Hz, in the passband.
  int pitch = 550;
  int bandwidth = 300;
  int minutes = 0;         // the run time; 0 for no end
  std::uint32_t seed = 0;  // 0 for a new one each run
  bool fill = false;       // fill the known exchange from the station list
  bool operator==(const TrainingSettings&) const = default;
};

// The range of a number setting.
struct TrainingRange {
  std::string_view name;
  long low, high;
};
inline constexpr TrainingRange kActivityRange{"activity", 1, 9};
inline constexpr TrainingRange kPitchRange{"pitch", 300, 1000};
inline constexpr TrainingRange kBandwidthRange{"bandwidth", 100, 2400};
inline constexpr TrainingRange kMinutesRange{"minutes", 0, 240};
inline constexpr TrainingRange kSeedRange{"seed", 0, 4294967295L};

// The names of the settings in the file's order.
inline constexpr std::string_view kTrainingNames[] = {"activity", "qrn",       "qsb",     "qrm",
                                                      "flutter",  "lids",      "pitch",   "bandwidth",
                                                      "minutes",  "seed",      "fill"};

// Sets one value by its name; false, leaving the settings as they were, for
// an unknown name or a value out of range or not of its kind.
bool SetTrainingValue(TrainingSettings& s, std::string_view name, std::string_view value);
// The value of a setting as the file writes it ("" for an unknown name).
std::string TrainingValue(const TrainingSettings& s, std::string_view name);

// What a file's lines give: the settings and the lines refused (kept out,
// each reported once). Blank lines and lines starting with ';' or '#' are
// comments.
struct TrainingSettingsRead {
  TrainingSettings settings;
  std::vector<std::string> refused;
};
TrainingSettingsRead ParseTrainingSettings(const std::vector<std::string>& lines);
std::vector<std::string> TrainingSettingsLines(const TrainingSettings& s);

// The band conditions that are on, by name ("qrn,qsb"), or "none".
std::string ConditionsText(const TrainingSettings& s);
// Whether the run is more than the plain trainer: several callers or a condition.
bool SimulatesBand(const TrainingSettings& s);

// The file: missing or empty gives the defaults without a word; a link or
// anything but a plain file gives the defaults and a notice naming it, and
// so do lines that were refused (their settings keep the defaults).
struct TrainingSettingsFile {
  TrainingSettings settings;
  std::string notice;
};
TrainingSettingsFile ReadTrainingSettingsFile(const std::filesystem::path& file);
// Replaces the file durably; a link or anything but a plain file under the
// name is left as it is and the notice says so (empty on success).
std::string WriteTrainingSettingsFile(const std::filesystem::path& file, const TrainingSettings& s);

}  // namespace zvk
