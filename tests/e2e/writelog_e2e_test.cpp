// The real zvklog in tmux in WRITELOG: a paper log typed as an operator
// types it (the date at start-up, the hour once, then minutes only), and
// read back with the same times at the next start.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

struct PaperLine {
  const char* minute_keys;
  const char* call;
  const char* exchange;
  const char* date_time;  // as the log line holds it
};

const PaperLine kPaper[] = {
    {"40", "DL1ABC", "12", "2003-04-25 2240"},  // after the hour 22 typed
    {"51", "G3XYZ", "7", "2003-04-25 2251"},
    {"58", "DA2QQ", "102", "2003-04-25 2258"},
    {"06", "M0ABC", "33", "2003-04-25 2306"},  // the minutes wrapped: 23
    {"59", "DL9ZZ", "8", "2003-04-25 2359"},
    {"04", "G4AAA", "19", "2003-04-26 0004"},  // midnight: the date typed again
};

std::vector<std::string> QsoLinesOf(const testing::TempFolder& folder) {
  std::vector<std::string> qsos;
  for (const auto& line : folder.ReadLines("RA3ABC.LOG"))
    if (line.starts_with("QSO:")) qsos.push_back(line);
  return qsos;
}

// The previous setup, the first serial as offered when the log holds no QSO.
void StartInWriteLog(TmuxSession& tmux, bool first_serial_asked) {
  TakePreviousSetup(tmux);
  if (first_serial_asked) {
    ASSERT_TRUE(tmux.WaitForText("Sent Nr:")) << tmux.Capture();
    tmux.SendKeys({"Enter"});
  }
  WaitForOperatingScreen(tmux);
  ASSERT_TRUE(tmux.WaitForText("year-mm-dd")) << tmux.Capture();
}

TEST(WriteLogInTmux, PaperLogTypedWithItsTimesAndReadBack) {
  testing::TempFolder folder;
  PrepareFolder(folder, {});
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41272", "001", "T1914025100"});
  {
    TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
    StartInWriteLog(tmux, true);
    if (HasFatalFailure()) return;
    tmux.SendKeys({"Home"});
    tmux.SendLiteral("20030425");
    tmux.SendKeys({"Enter"});
    // The first QSO's hour: Backspace at the minute's start goes to the hour.
    tmux.SendKeys({"BSpace", "BSpace", "BSpace"});
    tmux.SendLiteral("22");
    for (const PaperLine& line : kPaper) {
      tmux.SendLiteral(line.minute_keys);
      if (std::string(line.date_time).starts_with("2003-04-26 0004")) {
        ASSERT_TRUE(tmux.WaitForText("year-mm-dd")) << tmux.Capture();
        tmux.SendLiteral("26");
        tmux.SendKeys({"Enter"});
      }
      tmux.SendLiteral(line.call);
      tmux.SendKeys({"Tab"});
      tmux.SendLiteral(line.exchange);
      tmux.SendKeys({"C-j"});
    }
    ASSERT_TRUE(tmux.WaitForText("G4AAA")) << tmux.Capture();
    tmux.SendKeys({"M-q"});
    ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?")) << tmux.Capture();
    tmux.SendLiteral("y");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.CapturedAfterExit();
  }
  auto qsos = QsoLinesOf(folder);
  ASSERT_EQ(qsos.size(), std::size(kPaper)) << Listing(qsos);
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    EXPECT_EQ(qsos[i].substr(14, 15), kPaper[i].date_time) << qsos[i];
    EXPECT_EQ(CallIn(qsos[i]), kPaper[i].call);
  }

  // The next start reads the times back: the next QSO's time entry begins
  // at the last hour, and the date typed at start-up goes into new lines.
  const auto first = qsos;
  {
    TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
    StartInWriteLog(tmux, false);
    if (HasFatalFailure()) return;
    tmux.SendKeys({"Home"});
    tmux.SendLiteral("20030426");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText("00:")) << tmux.Capture();
    tmux.SendLiteral("10");
    tmux.SendLiteral("OK1AB");
    tmux.SendKeys({"Tab"});
    tmux.SendLiteral("5");
    tmux.SendKeys({"C-j"});
    ASSERT_TRUE(tmux.WaitForText("OK1AB  ")) << tmux.Capture();
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?")) << tmux.Capture();
    tmux.SendLiteral("y");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.CapturedAfterExit();
  }
  qsos = QsoLinesOf(folder);
  ASSERT_EQ(qsos.size(), first.size() + 1) << Listing(qsos);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(qsos[i].substr(0, 70), first[i].substr(0, 70));
  EXPECT_EQ(qsos.back().substr(14, 15), "2003-04-26 0010") << qsos.back();
}

}  // namespace
}  // namespace zvk::e2e
