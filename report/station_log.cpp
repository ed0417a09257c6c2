#include "report/station_log.h"

#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/record_limits.h"
#include "zvklog/model/run_state.h"
#include "zvklog/model/station_files.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/scoring.h"
#include "report/offline_platform.h"

namespace zvk::report {
namespace {

constexpr std::size_t kContestMax = 62;

// The number of a text of exactly `digits` digits.
std::optional<int> Digits(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return std::int64_t{era} * 146097 + day_of_era - 719468;
}

// The value of a header line as the logger takes it: from two characters
// after the line's first colon to its end.
std::string HeaderValue(std::string_view line) {
  const auto colon = line.find(':');
  return colon == std::string_view::npos ? std::string() : Copy(line, colon + 3, line.size());
}

// The header lines before the first QSO line that name the station and the contest.
void TakeHeaderLine(StationLog& log, std::string_view line) {
  if (line.find("CALLSIGN:") != std::string_view::npos) {
    std::string call = TrimBlanks(Cut(HeaderValue(line), kCallFieldMax));
    if (call.size() >= 4) log.own_call = call;
  }
  if (line.find("CONTEST:") != std::string_view::npos) {
    std::string contest = Cut(HeaderValue(line), kContestMax);
    if (contest.size() >= 3) log.contest = contest;
  }
}

// The country list as the logger loads it from the station folder.
void LoadCountryList(RunState& st) {
  auto lines = ReadTextLines(FolderFile(st, "DXCC.lst"), kDxccEntryMax, kMaxDxccEntries);
  st.scoring.DxccList = BuildDxccList(lines ? *lines : std::vector<std::string>{});
}

ScoredQso ScoreLine(RunState& st, Qso q) {
  q.call = Field(q.call, kCallFieldMax);
  ScoreForLog(st, q, /*live=*/false);
  ScoredQso scored;
  scored.date = TrimBlanks(q.date);
  scored.time = q.hour + ":" + q.minute;
  scored.minute = MinuteOf(q.date, q.hour, q.minute);
  scored.band = q.band;
  scored.mode = q.mode;
  scored.call = TrimBlanks(q.call);
  scored.dupe = st.scoring.DupeFlag;
  const QsoScore score = q.score.value_or(QsoScore{" -", "    "});
  scored.points = scored.dupe ? 0 : static_cast<int>(NumberOrZero(TrimBlanks(score.PointsText)));
  scored.member = q.received.starts_with("ZVK-");
  scored.new_mult = TrimBlanks(score.MultText);
  AnalyseCall(st, q.call);
  scored.points_group = st.scoring.OtherPointsGroup;
  return scored;
}

}  // namespace

std::optional<std::int64_t> MinuteOf(std::string_view date, std::string_view hour, std::string_view minute) {
  if (date.size() < 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  auto year = Digits(date.substr(0, 4), 4), month = Digits(date.substr(5, 2), 2),
       day = Digits(date.substr(8, 2), 2), h = Digits(hour, 2), m = Digits(minute, 2);
  if (!year || !month || !day || !h || !m) return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *h > 23 || *m > 59) return std::nullopt;
  return DaysFromCivil(*year, *month, *day) * 1440 + *h * 60 + *m;
}

StationLog ReadStationLog(const std::filesystem::path& log_file) {
  TextLineReader reader(log_file, kLogReadLineMax);
  if (!reader.IsOpen()) reader.ThrowOpenFailure();
  const auto folder = log_file.parent_path().empty() ? std::filesystem::path(".") : log_file.parent_path();
  OfflinePlatform offline(folder);
  RunState st(offline.platform());
  StationLog log;
  std::string line;
  bool in_header = true;
  std::string last_call;
  while (reader.Next(line)) {
    ++log.lines_read;
    if (!IsQsoLine(line)) {
      if (in_header) TakeHeaderLine(log, line);
      ++log.other_lines;
      continue;
    }
    if (in_header) {
      in_header = false;
      if (log.own_call.empty()) log.own_call = log_file.stem().string();
      st.settings.OwnCall = log.own_call;
      LoadCountryList(st);
      AnalyseOwnCall(st);
      log.own_points_group = st.scoring.OwnPointsGroup;
    }
    ParsedQsoLine parsed = ParseQsoLine(line);
    // A line that ends before its call has the call of the line before, as in the read-back.
    if (!parsed.has_call) parsed.call = last_call;
    last_call = parsed.call;
    log.qsos.push_back(ScoreLine(st, parsed));
  }
  if (log.own_call.empty()) log.own_call = log_file.stem().string();
  log.counters = st.scoring.Counters;
  log.final_score = FinalScore(st);
  return log;
}

}  // namespace zvk::report
