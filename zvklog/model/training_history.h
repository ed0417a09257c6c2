#pragma once
// The training history CALL.TRN beside the log: one line per finished timed
// run, appended, so that progress shows from run to run. Other programs read
// it too, so the line's form is fixed:
//   2026-12-31 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3
//   best10=9 activity=4 conditions=qrn,qsb seed=12345
// (on one line; the UTC date and time of the run's first CQ). Readers take
// the key=value fields in any order, ignore unknown keys and skip a line
// that does not read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

inline constexpr std::string_view kTrainingHistorySuffix = ".TRN";
inline constexpr std::size_t kTrainingHistoryLineMax = 400;

struct TrainingRun {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  int minutes = 0;
  int qsos = 0;
  int claimed = 0;   // points of the log as the operator logged it
  int verified = 0;  // points left after the log check
  int busts = 0;     // QSOs lost to a busted call or number
  int best10 = 0;    // most QSOs in any 10 minutes
  int activity = 1;
  std::string conditions = "none";
  std::uint32_t seed = 0;
  bool operator==(const TrainingRun&) const = default;
};

// The run's start as the line has it: "2026-12-31 17:40".
std::string TrainingRunStart(const TrainingRun& run);
std::string TrainingRunLine(const TrainingRun& run);
// nullopt for a line that does not read (no date and time, a word that is no
// key=value, a count that is not one, a conditions field of other
// characters). Blanks, tabs and a CR separate the words.
std::optional<TrainingRun> ParseTrainingRunLine(std::string_view line);

// The runs of the file that read, oldest first; none when the file is
// missing, not a regular file or a link.
std::vector<TrainingRun> ReadTrainingHistory(const std::filesystem::path& file);
// Appends the run's line durably. Empty on success, else what kept the line
// out ("W1AW.TRN is a link: the run is not recorded"); a link or anything but
// a regular file under the name is never written.
std::string AppendTrainingRun(const std::filesystem::path& file, const TrainingRun& run);

}  // namespace zvk
