/*
 * Sets up a RunState for the log tests and turns log lines into text that can be compared. The two
 * setters only assign fields, so they run before the code under test. The two readers pick lines
 * by IsQsoLine alone and keep file order, duplicates included.
 */
#include "log_test_support.h"

#include "common/text.h"
#include "zvklog/log/qso_line.h"

namespace zvk::testing {

void EnterQso(RunState& st, const QsoInput& q) {
  st.entry.CallField = q.call;
  st.settings.SentNumber = q.sent;
  st.entry.ExchangeField = q.received;
  st.settings.Band = q.band;
  st.settings.OperatingMode = q.mode;
  st.datetime.QsoHour = q.hour;
  st.datetime.QsoMinute = q.minute;
}

void SetUpStation(RunState& st, const std::string& own_call) {
  st.settings.OwnCall = own_call;
  st.datetime.ContestDate = "2003-04-26";
  st.startup.QsoCapacity = kMaxQsoCapacity;  // as the memory check leaves it with room to spare
}

std::vector<std::string> WorkedQsos(const std::vector<std::string>& lines) {
  std::vector<std::string> worked;
  for (const auto& line : lines) {
    if (!IsQsoLine(line)) continue;
    ParsedQsoLine q = ParseQsoLine(line);
    // A call the parser did not take shows as "?", so the QSO keeps its place and the loss turns
    // up in a comparison.
    worked.push_back(std::to_string(q.band) + " " + std::to_string(q.mode) + " " + q.date + " " +
                     q.hour + q.minute + " " + (q.has_call ? q.call : "?") + " " + q.sent + " " +
                     q.received);
  }
  return worked;
}

std::vector<std::string> QsoLines(const std::vector<std::string>& lines) {
  std::vector<std::string> qsos;
  for (const auto& line : lines)
    if (IsQsoLine(line)) qsos.push_back(line);
  return qsos;
}

}  // namespace zvk::testing
