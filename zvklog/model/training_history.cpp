/*
 * Keeps the training history as text, one line per run: date, time, then key=value words.
 * TrainingRunLine writes the form that ParseTrainingRunLine reads, so a new field needs a change
 * in both it and ReadField. Reading skips lines that do not parse and gives an empty history when
 * there is no regular file, while appending refuses anything that is neither absent nor a regular
 * file.
 */
#include "zvklog/model/training_history.h"

#include <charconv>
#include <system_error>

#include "common/text_file.h"

namespace zvk {
namespace {

// n in at least width digits, zeros in front.
std::string Padded(int n, std::size_t width) {
  const std::string digits = std::to_string(n);
  // The comparison keeps the unsigned subtraction from wrapping when n has more digits than width:
  // 5 in width 2 gives "05", 123 stays "123".
  return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// Takes the text only when all of it is one number that is not negative and fits the type; "12x",
// "-3" and empty text fail. out is written on success only.
template <typename Number>
bool ReadWhole(std::string_view text, Number& out) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < Number{}) return false;
  out = value;
  return true;
}

// "2026-12-31" or "17:40": numbers of fixed widths between separators.
bool ReadDate(std::string_view text, TrainingRun& run) {
  // The size test must stay first: the indexing and the substr calls after it rely on 10
  // characters.
  return text.size() == 10 && text[4] == '-' && text[7] == '-' && ReadWhole(text.substr(0, 4), run.year) &&
         ReadWhole(text.substr(5, 2), run.month) && ReadWhole(text.substr(8, 2), run.day) && run.month >= 1 &&
         run.month <= 12 && run.day >= 1 && run.day <= 31;
}
bool ReadTime(std::string_view text, TrainingRun& run) {
  // ReadWhole has already refused negative numbers, so only the upper limits are tested.
  return text.size() == 5 && text[2] == ':' && ReadWhole(text.substr(0, 2), run.hour) &&
         ReadWhole(text.substr(3, 2), run.minute) && run.hour <= 23 && run.minute <= 59;
}

bool IsConditions(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || c == ',')) return false;
  return true;
}

// False means a known key with a bad value, which makes the caller drop the whole line. When a key
// is repeated, the last value stands.
bool ReadField(std::string_view key, std::string_view value, TrainingRun& run) {
  if (key == "minutes") return ReadWhole(value, run.minutes);
  if (key == "qsos") return ReadWhole(value, run.qsos);
  if (key == "claimed") return ReadWhole(value, run.claimed);
  if (key == "verified") return ReadWhole(value, run.verified);
  if (key == "busts") return ReadWhole(value, run.busts);
  if (key == "best10") return ReadWhole(value, run.best10);
  if (key == "activity") return ReadWhole(value, run.activity);
  if (key == "seed") return ReadWhole(value, run.seed);
  if (key == "conditions") {
    if (!IsConditions(value)) return false;
    run.conditions = std::string(value);
  }
  return true;  // an unknown key is for another reader
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    // The last word has no blank after it, so find_first_of gives npos and the minimum turns that
    // into the rest of the line.
    const auto end = std::min(line.find_first_of(" \t\r"), line.size());
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// Nothing there is fine; anything but a regular file (a link among them) is not.
bool IsAppendable(const std::filesystem::path& file) {
  std::error_code error;
  // symlink_status looks at the link itself, not its target. The error overload reports a failure
  // as a type that is neither of the two accepted below, so a file that cannot be examined is
  // refused.
  const auto status = std::filesystem::symlink_status(file, error);
  return status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular;
}

}  // namespace

std::string TrainingRunStart(const TrainingRun& r) {
  return Padded(r.year, 4) + "-" + Padded(r.month, 2) + "-" + Padded(r.day, 2) + " " + Padded(r.hour, 2) + ":" +
         Padded(r.minute, 2);
}

// conditions has to be lower-case letters and commas, and not empty, or the line will not be read
// back.
std::string TrainingRunLine(const TrainingRun& r) {
  return TrainingRunStart(r) + " minutes=" + std::to_string(r.minutes) + " qsos=" + std::to_string(r.qsos) +
         " claimed=" + std::to_string(r.claimed) + " verified=" + std::to_string(r.verified) +
         " busts=" + std::to_string(r.busts) + " best10=" + std::to_string(r.best10) +
         " activity=" + std::to_string(r.activity) + " conditions=" + r.conditions + " seed=" + std::to_string(r.seed);
}

std::optional<TrainingRun> ParseTrainingRunLine(std::string_view line) {
  const auto words = Words(line);
  TrainingRun run;
  // Date and time are required and come first; a key that is absent leaves its field as
  // TrainingRun sets it up.
  if (words.size() < 2 || !ReadDate(words[0], run) || !ReadTime(words[1], run)) return std::nullopt;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    // An equals sign at 0 means a word without a key, as in "=5".
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    if (!ReadField(words[i].substr(0, equals), words[i].substr(equals + 1), run)) return std::nullopt;
  }
  return run;
}

std::vector<TrainingRun> ReadTrainingHistory(const std::filesystem::path& file) {
  std::vector<TrainingRun> runs;
  std::error_code error;
  if (std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::regular) return runs;
  TextLineReader reader(file, kTrainingHistoryLineMax);
  if (!reader.IsOpen()) return runs;
  // A line that does not parse is passed over, so one damaged line does not cost the runs after
  // it.
  for (std::string line; reader.Next(line);)
    if (auto run = ParseTrainingRunLine(line)) runs.push_back(*run);
  return runs;
}

// Returns the message to show when the run is not recorded, and empty text once the line has been
// handed to the append.
std::string AppendTrainingRun(const std::filesystem::path& file, const TrainingRun& run) {
  if (!IsAppendable(file)) return DisplayName(file) + " is not a plain file: the run is not recorded";
  AppendLinesDurably(file, {TrainingRunLine(run)});
  return {};
}

}  // namespace zvk
