// The real zvklog in tmux, killed at each step that changes a file, one
// step further each round: while a new log's header and the summary header
// are written, while an existing log is rebuilt, while quitting replaces
// the configuration file and appends the score tables, and while the log
// editor's change is written. After every kill each file that was replaced
// is whole under its own name (the old one or the new one), and the next
// start takes the log as it was, never half a header.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// More steps than any start-up takes: a round that reaches the operating
// screen unkilled ends the test before.
constexpr int kMostSteps = 200;

struct Scenario {
  const char* what;
  std::vector<std::string> qso_lines;  // the log's QSOs
  bool with_log;
  bool quit;  // Alt+Q and Y once the operating screen is up
};

// Quits; true when the program ended by itself.
bool QuitIfItRuns(TmuxSession& tmux) {
  tmux.SendKeys({"M-q"});
  if (!tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) return false;
  tmux.SendKeys({"y"});
  return tmux.WaitForExit(kScreenTimeout) == std::optional<int>(0);
}

void Prepare(const TempFolder& folder, const Scenario& s) {
  PrepareFolder(folder, s.qso_lines);
  if (!s.with_log) std::filesystem::remove(folder / "RA3ABC.LOG");
}

// Takes the previous setup, answers the question for a missing log and
// takes the first serial offered; true once the operating screen is up,
// false when the program ended first.
bool StartUp(TmuxSession& tmux) {
  bool setup_taken = false, missing_log_answered = false, serial_taken = false;
  const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string screen = tmux.Capture();
    if (screen.find("RA3ABC log:") != std::string::npos) return true;
    if (!setup_taken && screen.find("CTRL+ENTER for previous setup") != std::string::npos) {
      tmux.SendKeys({"C-j"});
      setup_taken = true;
    }
    if (!missing_log_answered && screen.find("is not found. OK?") != std::string::npos) {
      tmux.SendKeys({"Enter"});
      missing_log_answered = true;
    }
    if (!serial_taken && screen.find("Sent Nr:") != std::string::npos) {
      tmux.SendKeys({"Enter"});
      serial_taken = true;
    }
    if (tmux.WaitForExit(0ms)) return false;
    std::this_thread::sleep_for(5ms);
  }
  ADD_FAILURE() << "neither the operating screen nor an end:\n" << tmux.Capture();
  return false;
}

// A file under its own name is absent or whole: every line ended, and its
// last line the one its writer writes last.
void ExpectWholeOrAbsent(const TempFolder& folder, const std::string& name, const std::string& last_line) {
  if (!folder.Exists(name)) return;
  const std::string bytes = folder.Read(name);
  EXPECT_TRUE(bytes.ends_with("\r\n")) << name << " is torn:\n" << bytes;
  const auto lines = folder.ReadLines(name);
  ASSERT_FALSE(lines.empty()) << name << " is empty";
  bool found = false;
  for (const auto& line : lines) found = found || line.starts_with(last_line);
  EXPECT_TRUE(found) << name << " lacks \"" << last_line << "\":\n" << bytes;
}

TEST(KilledZvklog, EveryFileIsWholeWhenKilledAtAnyStepOfStartingAndQuitting) {
  const Scenario scenarios[] = {
      {"a first log: its header and the summary header written", {}, false, false},
      {"an existing log rebuilt, then quitting", QsoLines(3), true, true},
  };
  for (const auto& s : scenarios) {
    SCOPED_TRACE(s.what);
    int step = 1;
    for (; step <= kMostSteps; ++step) {
      SCOPED_TRACE("killed before file step " + std::to_string(step));
      TempFolder folder;
      Prepare(folder, s);
      const std::string old_ini = folder.Read("ZVK-TEST.ini");
      bool reached = false, started = false;
      {
        TmuxSession tmux(folder.path(), "env LD_PRELOAD=" + Quoted(KILL_AT_FILE_STEP_LIBRARY) +
                                            " ZVK_KILL_AT_STEP=" + std::to_string(step) + " " +
                                            Quoted(ZVKLOG_BINARY));
        reached = started = StartUp(tmux);
        if (started && s.quit) reached = QuitIfItRuns(tmux);
        if (HasFailure()) return;
        if (!reached) {
          EXPECT_EQ(tmux.WaitForExit(0ms), std::optional<int>(128 + SIGKILL)) << tmux.CapturedAfterExit();
        }
      }
      if (reached) break;

      const std::string ini = folder.Read("ZVK-TEST.ini");
      EXPECT_TRUE(ini == old_ini || folder.ReadLines("ZVK-TEST.ini").size() == 4) << ini;
      // An append cut half-way by the kill (the score tables at quitting)
      // leaves a torn line at the end; only replaced files are always whole.
      if (!started) {
        ExpectWholeOrAbsent(folder, "RA3ABC.LOG", s.with_log ? "QSO:" : "SOAPBOX:");
        ExpectWholeOrAbsent(folder, "RA3ABC.SUM", "SOAPBOX:");
      }
      const bool log_after_kill = folder.Exists("RA3ABC.LOG");
      if (HasFailure()) return;

      // The next start, unkilled, goes on from what the kill left: all QSOs
      // of the log under a whole header, nothing of the kill left over.
      {
        TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
        ASSERT_TRUE(StartUp(tmux)) << tmux.Capture();
      }
      const LogContents log = ReadLog(folder, "RA3ABC.LOG");
      EXPECT_EQ(log.faults, std::vector<std::string>{});
      EXPECT_EQ(log.header.size(), testing::kNewUserHeader.size());
      EXPECT_EQ(WithoutScores(log.qsos), WithoutScores(s.qso_lines));
      // Only a log the folder had becomes the backup: never a torn one.
      EXPECT_EQ(folder.Exists("RA3ABC.BAK"), s.with_log || log_after_kill);
      if (!started) ExpectWholeOrAbsent(folder, "RA3ABC.BAK", s.with_log ? "QSO:" : "SOAPBOX:");
      for (const auto& name : folder.FileNames())
        EXPECT_EQ(name.find(".zvk-"), std::string::npos) << name << " is left over";
      if (HasFailure()) return;
    }
    // The rounds went through the whole run, file step by file step.
    EXPECT_GT(step, 10);
    EXPECT_LE(step, kMostSteps);
  }
}

// The log editor's change of the newest QSO's band, 14 to 21 MHz, killed at
// each step of the rewrite it causes. The steps are counted from the
// operating screen on (the kill library is armed by a file made then). At
// every instant the folder holds the old or the new log whole under the
// log's name and the old QSOs under the backup's; a new log that was ready
// is the log after the next start, so the edit is not lost.
TEST(KilledZvklog, TheLogAndItsBackupAreWholeWhenKilledAtAnyStepOfARewrite) {
  const std::vector<std::string> old_qsos = WithoutScores(QsoLines(3));
  std::vector<std::string> new_qsos = old_qsos;
  new_qsos.back().replace(5, 5, "21000");
  int step = 1;
  for (; step <= kMostSteps; ++step) {
    SCOPED_TRACE("killed before file step " + std::to_string(step) + " of the rewrite");
    TempFolder folder, marker_folder;
    PrepareFolder(folder, QsoLines(3));
    const std::filesystem::path marker = marker_folder / "operating";
    bool rewritten = false;
    {
      TmuxSession tmux(folder.path(), "env LD_PRELOAD=" + Quoted(KILL_AT_FILE_STEP_LIBRARY) +
                                          " ZVK_KILL_AT_STEP=" + std::to_string(step) +
                                          " ZVK_KILL_ARMED_BY=" + Quoted(marker.c_str()) + " " +
                                          Quoted(ZVKLOG_BINARY));
      ASSERT_TRUE(StartUp(tmux)) << tmux.Capture();
      marker_folder.WriteLines("operating", {});
      // The band typed over, the editor left; a call typed afterwards shows
      // that the rewrite is over.
      tmux.SendKeys({"Up", "Home", "2", "1", "Enter", "Q", "9", "Z", "Z", "Z"});
      rewritten = tmux.WaitForTextUnlessEnded("Q9ZZZ", kScreenTimeout);
      if (!rewritten) {
        ASSERT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(128 + SIGKILL))
            << tmux.CapturedAfterExit();
      }
    }
    if (rewritten) {
      EXPECT_EQ(WithoutScores(ReadLog(folder, "RA3ABC.LOG").qsos), new_qsos);
      EXPECT_EQ(WithoutScores(ReadLog(folder, "RA3ABC.BAK").qsos), old_qsos);
      break;
    }

    const LogContents log = ReadLog(folder, "RA3ABC.LOG"), backup = ReadLog(folder, "RA3ABC.BAK");
    ASSERT_TRUE(log.exists) << Listing(folder.FileNames());
    EXPECT_EQ(log.faults, std::vector<std::string>{});
    const auto logged = WithoutScores(log.qsos);
    EXPECT_TRUE(logged == old_qsos || logged == new_qsos) << Listing(logged);
    ASSERT_TRUE(backup.exists) << Listing(folder.FileNames());
    EXPECT_EQ(backup.faults, std::vector<std::string>{});
    EXPECT_EQ(WithoutScores(backup.qsos), old_qsos);
    const LogContents ready = ReadLog(folder, "RA3ABC.LOG.zvk-ready");
    if (ready.exists) {
      EXPECT_EQ(ready.faults, std::vector<std::string>{});
      EXPECT_EQ(WithoutScores(ready.qsos), new_qsos);
    }
    if (HasFailure()) return;

    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      ASSERT_TRUE(StartUp(tmux)) << tmux.Capture();
    }
    const auto after = WithoutScores(ReadLog(folder, "RA3ABC.LOG").qsos);
    EXPECT_EQ(after, ready.exists || logged == new_qsos ? new_qsos : logged);
    EXPECT_TRUE(folder.Exists("RA3ABC.BAK"));
    for (const auto& name : folder.FileNames())
      EXPECT_EQ(name.find(".zvk-"), std::string::npos) << name << " is left over";
    if (HasFailure()) return;
  }
  // The rounds went through the whole rewrite, file step by file step.
  EXPECT_GT(step, 5);
  EXPECT_LE(step, kMostSteps);
}

}  // namespace
}  // namespace zvk::e2e
