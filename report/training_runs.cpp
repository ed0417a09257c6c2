#include "report/training_runs.h"

#include <map>
#include <string_view>

#include "common/text.h"
#include "report/station_log.h"

namespace zvk::report {
namespace {

// Counts beyond this are no count of a run: they would only overflow the sums.
constexpr long kLargestCount = 100'000'000;

// A count: digits only, not too many.
std::optional<long> Count(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kLargestCount) return std::nullopt;
  return value;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const auto start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    auto end = line.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

std::optional<TrainingRun> ParseRun(std::string_view line) {
  const auto words = Words(line);
  if (words.size() < 2 || words[1].size() != 5 || words[1][2] != ':') return std::nullopt;
  const auto start = MinuteOf(words[0], words[1].substr(0, 2), words[1].substr(3, 2));
  if (!start || words[0].size() != 10) return std::nullopt;
  std::map<std::string_view, long> numbers;
  for (std::size_t i = 2; i < words.size(); ++i) {
    const auto equals = words[i].find('=');
    if (equals == std::string_view::npos) continue;
    if (auto value = Count(words[i].substr(equals + 1))) numbers[words[i].substr(0, equals)] = *value;
  }
  auto number = [&](std::string_view key) -> std::optional<long> {
    auto it = numbers.find(key);
    return it == numbers.end() ? std::nullopt : std::optional<long>(it->second);
  };
  auto minutes = number("minutes"), qsos = number("qsos"), verified = number("verified"),
       busts = number("busts");
  if (!minutes || *minutes == 0 || !qsos || !verified || !busts) return std::nullopt;
  TrainingRun run;
  run.date = std::string(words[0]);
  run.time = std::string(words[1]);
  run.start_minute = *start;
  run.minutes = *minutes;
  run.qsos = *qsos;
  run.claimed = number("claimed");
  run.verified = *verified;
  run.busts = *busts;
  run.best10 = number("best10");
  return run;
}

}  // namespace

TrainingRuns ParseTrainingRuns(const std::vector<std::string>& lines) {
  TrainingRuns result;
  for (const auto& line : lines) {
    if (auto run = ParseRun(line)) {
      result.runs.push_back(std::move(*run));
    } else if (!TrimBlanks(line).empty()) {
      ++result.skipped_lines;
    }
  }
  return result;
}

}  // namespace zvk::report
