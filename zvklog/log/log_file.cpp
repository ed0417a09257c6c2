#include "zvklog/log/log_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>

#include "common/exits.h"
#include "common/folder_names.h"
#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/config.h"

namespace zvk {
namespace {

// How long a notice under the setup rows stays before start-up goes on.
constexpr auto kNoticeTime = std::chrono::seconds(2);

}  // namespace

void ShowCaseClashes(RunState& st) {
  auto& shown = st.logging.CaseClashesShown;
  std::string unused;
  for (const auto& name : StationFileNames(st)) {
    for (const auto& other : FindNameInAnyCase(st.platform().folder, name).passed_over) {
      if (std::find(shown.begin(), shown.end(), other) != shown.end()) continue;
      shown.push_back(other);
      unused += (unused.empty() ? "" : ", ") + other;
    }
  }
  if (unused.empty()) return;
  auto& s = st.screen();
  const int row = ++st.startup.SetupRow;
  screen::ClearWindow(s, 4, row, 77, row, screen::Blue, screen::Yellow);
  s.Write(Cut("Not used, the name differs only in case: " + unused, 74));
  ui::Delay(st.ui, kNoticeTime);
}

void ScoreNormalisedQso(RunState& st, Qso& q, std::string_view member_number, bool live) {
  QsoScore score = ScoreQsoSequence(st, q.call, member_number, q.band, q.mode, live);
  q.score = QsoScore{Field(score.PointsText, 2), Field(score.MultText, 4)};
}

void ScoreForLog(RunState& st, Qso& q, bool live) {
  NormalisedExchange received = NormaliseReceived(q.received);
  q.received = received.text;
  ScoreNormalisedQso(st, q, received.member_number, live);
}

void StoreReadBackQso(RunState& st, Qso q, TextFileWriter& new_log) {
  q.call = Field(q.call, kCallFieldMax);
  ScoreForLog(st, q, /*live=*/false);
  new_log.WriteLine(BuildQsoLine(st.settings.OwnCall, q));
  AddQsoRecord(st, q);
}

namespace {

// A Cabrillo tag line such as "CALLSIGN: Q1OWN" or "SECTION (RDA): ": an
// upper-case tag and a colon. "QSO:" and "X-QSO:" lines carry QSOs.
bool IsTagLine(std::string_view line) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || line.empty() || line[0] < 'A' || line[0] > 'Z') return false;
  std::string_view tag = line.substr(0, colon);
  if (tag == "QSO" || tag == "X-QSO") return false;
  return tag.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-() ") == std::string_view::npos;
}

bool HoldsOnlyBlanks(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// After the trailer's "END-OF-LOG:" come the score table's lines; a line
// that looks like a QSO there is kept all the same.
bool LooksLikeQso(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  return line.size() >= 4 && UpCaseText(line.substr(0, 4)) == "QSO:";
}

// Keeps the lines the read-back skips that hold something of their own.
class SkippedLines {
 public:
  void Note(std::string_view line) {
    if (line.starts_with("END-OF-LOG:")) in_trailer_ = true;
    if (HoldsOnlyBlanks(line) || IsTagLine(line) || (in_trailer_ && !LooksLikeQso(line))) return;
    text_.append(line);
    text_.append("\r\n");
  }
  std::string Take() { return std::move(text_); }

 private:
  bool in_trailer_ = false;
  std::string text_;
};

}  // namespace

void KeepSkippedLines(RunState& st, std::string_view skipped) {
  if (skipped.empty()) return;
  const auto file = StationFile(st, kSkippedLinesExtension);
  AppendTextDurably(file, skipped);
  auto count = std::count(skipped.begin(), skipped.end(), '\n');
  auto& s = st.screen();
  const int row = st.startup.SetupRow + 1;
  screen::ClearRegion(s, setup_layout::DialogRow(row).In(screen::Blue, screen::Yellow));
  s.GotoXY(setup_layout::kReadBackLabelColumn, 1);
  s.Write(std::to_string(count) + (count == 1 ? " line" : " lines") + " skipped, kept in " +
          DisplayName(file));
  ui::Delay(st.ui, kNoticeTime);
}

namespace {

// Operating goes on from the last QSO read back: its band, mode, date and
// time, and its call and sent exchange for the macros and the next serial.
void ResumeAfter(RunState& st, const Qso& last) {
  st.settings.Band = last.band;
  st.settings.OperatingMode = last.mode;
  st.datetime.ContestDate = last.date;
  st.datetime.QsoHour = last.hour;
  st.datetime.QsoMinute = last.minute;
  st.logging.LastLoggedCall = last.call.substr(0, last.call.find(' '));
  st.settings.SentNumber = last.sent;
  NormaliseSent(st);
  st.logging.LastLoggedSent = st.settings.SentNumber;
  st.datetime.LastQsoHour = last.hour;
  st.datetime.LastQsoMinute = last.minute;
}

}  // namespace

std::string ReadBackLog(RunState& st, const LogLineSource& old_log, TextFileWriter& new_log) {
  auto& s = st.screen();
  int row = ++st.startup.SetupRow;
  screen::ClearRegion(s, setup_layout::ReadBackCount(row));
  s.GotoXY(setup_layout::kReadBackLabelColumn, 1);
  s.Write("Reading log:      QSOs");
  const screen::Rect number = setup_layout::ReadBackNumber(row);
  s.SetWindow(number.x1, number.y1, number.x2, number.y2);

  st.logging.LastLoggedSent = st.settings.SentNumber;
  std::optional<Qso> last;
  SkippedLines skipped;
  for (std::string line; old_log(line);) {
    if (IsQsoLine(line)) {
      ParsedQsoLine parsed = ParseQsoLine(line);
      Qso q = parsed;
      // A line that ends before its call has the call of the line before.
      if (!parsed.has_call) q.call = last ? last->call : std::string();
      StoreReadBackQso(st, q, new_log);
      last = std::move(q);
      s.WriteLine(PadLeft(std::to_string(st.log.Count()), 4));
    } else {
      skipped.Note(line);
    }
    while (ui::KeyPressed(st.ui)) ui::ReadKey(st.ui);
  }
  if (last) ResumeAfter(st, *last);
  return skipped.Take();
}

}  // namespace zvk
