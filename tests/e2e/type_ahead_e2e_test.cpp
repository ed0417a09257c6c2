// The real zvklog in tmux with a contest's worth of QSOs typed ahead in one
// burst, far more than the terminal's input buffer holds: every key must
// reach the program as typed, however long it is busy storing the QSOs
// before it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk::e2e {
namespace {

using testing::TempFolder;

constexpr int kBurstQsos = 300;  // about 5.7 KB of keys

// The QSO lines without date and time (columns 14 to 29), which come from
// the clock, and without the score.
std::vector<std::string> WithoutTimesAndScores(const std::vector<std::string>& qso_lines) {
  std::vector<std::string> cut;
  for (const auto& line : WithoutScores(qso_lines)) cut.push_back(line.substr(0, 14) + line.substr(29));
  return cut;
}

TEST(TypeAhead, EveryQsoOfABurstTypedFarAheadIsLoggedAsTyped) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  if (HasFatalFailure()) return;

  tmux.SendKeys(KeysOfQsos(1, kBurstQsos));
  WaitForQsos(folder, kBurstQsos + 1);
  // One QSO typed after the burst is logged too: the entry is not stuck.
  tmux.SendKeys(KeysOfQsos(kBurstQsos + 1, kBurstQsos + 1));
  WaitForQsos(folder, kBurstQsos + 2);

  const LogContents log = ReadLog(folder, "RA3ABC.LOG");
  EXPECT_EQ(log.faults, std::vector<std::string>{});
  EXPECT_EQ(CallsIn(log.qsos), ExpectedCalls(kBurstQsos + 1)) << tmux.Capture();
  EXPECT_EQ(WithoutTimesAndScores(log.qsos), WithoutTimesAndScores(QsoLines(kBurstQsos + 2)))
      << "the log holds:\n" << Listing(log.qsos);
}

}  // namespace
}  // namespace zvk::e2e
