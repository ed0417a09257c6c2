#include "zvklog/log/log_file.h"

#include "common/exits.h"
#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/log/qso_log.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

std::string WithoutTrailingBlanks(std::string_view s) {
  auto last = s.find_last_not_of(' ');
  return std::string(s.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

// Scores the QSO of the working fields (the call already padded) and builds
// its line; adds the record to the in-memory log after write has stored the line.
template <typename WriteLine>
void ScoreAndStore(Station& st, bool live, WriteLine write) {
  auto& entry = st.entry;
  auto& settings = st.settings;
  auto& when = st.datetime;
  NormalisedExchange received = NormaliseReceived(entry.ExchangeField);
  entry.ExchangeField = received.text;
  QsoScore score = ScoreQsoSequence(st, entry.CallField, received.member_number, settings.Band,
                                    settings.OperatingMode, live);
  std::string points = Field(score.PointsText, 2);
  std::string mult = Field(score.MultText, 4);
  std::string time = Field(when.QsoHour, 2) + Field(when.QsoMinute, 2);
  write(BuildQsoLine(settings.OwnCall, when.ContestDate, time, settings.Band,
                     settings.OperatingMode, entry.CallField, settings.SentNumber,
                     entry.ExchangeField, points, mult));
  AddQsoRecord(st, Field(when.ContestDate, 10), settings.Band, settings.OperatingMode, time,
               entry.CallField, settings.SentNumber, entry.ExchangeField, points, mult);
}

// The working fields take the values of a line read back.
void TakeParsedLine(Station& st, const ParsedQsoLine& q) {
  st.settings.Band = q.band;
  st.settings.OperatingMode = q.mode;
  st.datetime.ContestDate = q.date;
  st.datetime.QsoHour = q.hour;
  st.datetime.QsoMinute = q.minute;
  st.settings.SentNumber = q.sent;
  if (q.call) st.entry.CallField = *q.call;
  st.entry.ExchangeField = q.received;
}

}  // namespace

std::string LogBaseName(const Station& st) { return LogBaseName(st.settings.OwnCall); }

std::filesystem::path StationFile(const Station& st, std::string_view extension) {
  return st.ui.platform.folder / (LogBaseName(st) + std::string(extension));
}

void NormaliseSent(Station& st) {
  auto& s = st.settings;
  std::string sent = WithoutTrailingBlanks(s.SentNumber);
  if (sent.starts_with("ZVK")) {
    s.IsMember = true;
    sent = MemberForm(sent);
    s.MemberNumber = MemberNumberOf(sent);
  } else {
    s.MemberNumber.clear();
    s.IsMember = false;
    sent = SerialForm(sent);
    st.files.SerialCounter = SerialValue(sent);
  }
  s.SentNumber = sent;
}

void StoreQso(Station& st) {
  st.entry.CallField = Field(st.entry.CallField, kCallFieldMax);
  st.settings.SentNumber = Field(st.settings.SentNumber, kSentNumberMax);
  auto log = StationFile(st, ".LOG");
  ScoreAndStore(st, /*live=*/true, [&](const std::string& line) { AppendLinesDurably(log, {line}); });
}

void StoreReadBackQso(Station& st, TextFileWriter& new_log) {
  st.entry.CallField = Field(st.entry.CallField, kCallFieldMax);
  ScoreAndStore(st, /*live=*/false, [&](const std::string& line) { new_log.WriteLine(line); });
}

void ReadBackLog(Station& st, const std::vector<std::string>& old_log, TextFileWriter& new_log) {
  auto& s = st.screen();
  int row = ++st.startup.SetupRow;
  screen::ClearWindow(s, 4, row, 77, row + 1, screen::Blue, screen::White);
  s.GotoXY(12, 1);
  s.Write("Reading log:      QSOs");
  s.SetWindow(28, row, 32, row + 1);

  st.files.LastLoggedSent = st.settings.SentNumber;
  st.settings.SentNumber.clear();
  bool found = false;
  for (const auto& line : old_log) {
    if (IsQsoLine(line)) {
      found = true;
      TakeParsedLine(st, ParseQsoLine(line));
      StoreReadBackQso(st, new_log);
      s.WriteLine(PadLeft(std::to_string(st.log.Count()), 4));
    }
    while (ui::KeyPressed(st.ui)) ui::ReadKey(st.ui);
  }
  if (!found) {
    st.settings.SentNumber = st.files.LastLoggedSent;
    return;
  }
  const auto& call = st.entry.CallField;
  if (!call.empty()) st.files.LastLoggedCall = call.substr(0, call.find(' '));
  NormaliseSent(st);
  st.files.LastLoggedSent = st.settings.SentNumber;
  st.datetime.LastQsoHour = st.datetime.QsoHour;
  st.datetime.LastQsoMinute = st.datetime.QsoMinute;
}

}  // namespace zvk
