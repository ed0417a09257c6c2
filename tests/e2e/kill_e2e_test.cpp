// The real zvklog in tmux, killed with SIGKILL at random moments: while
// QSOs are typed and stored one after another, while the log is read back
// and rebuilt at start-up, while it is rewritten after edits, and while
// the message editor saves. After each
// kill the files must hold every QSO that was logged before it, and the
// next start must read them all back; the messages are the old file or a
// new one, whole.
// The seed of the random moments is in every failure message; ZVK_KILL_SEED
// repeats a run.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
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
using Clock = std::chrono::steady_clock;
using testing::kNewUserHeader;
using testing::TempFolder;

constexpr int kKilledExitCode = 128 + SIGKILL;

unsigned SeedOfThisRun() {
  if (const char* fixed = std::getenv("ZVK_KILL_SEED")) return static_cast<unsigned>(std::stoul(fixed));
  return std::random_device{}();
}

void Kill(TmuxSession& tmux) {
  const int pid = tmux.ProcessId();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGKILL);
  ASSERT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(kKilledExitCode))
      << tmux.Capture();
}

// ---------------------------------------------------------------------------
// Killed while QSOs are stored.

// The other stations, each call and exchange closed by F12, typed in
// chunks while the program logs them, so that the kill meets it at any step
// of the per-QSO cycle. The typing keeps at most kTypedAhead QSOs (about
// 1 KB) ahead of the recent-QSO list, so the kill meets a steady flow of
// QSOs; the whole stream typed in one burst is the type-ahead test's case.
constexpr int kStreamQsos = 300;
constexpr int kChunkQsos = 20;
constexpr int kTypedAhead = 60;
constexpr int kStoringRounds = 10;
// The kill comes at a random moment up to this long after the typing began:
// most rounds end while the stream is still being logged.
constexpr auto kLongestStoringDelay = 400ms;

// The highest number n of the stream whose QSO the recent-QSO list shows:
// a row with the time as hours and minutes (the entry row shows seconds too).
int LastLoggedOfStream(const std::string& screen) {
  const std::regex logged_row("║ +[0-9.]+ +(CW|PH) [0-9]{2}:[0-9]{2} +(DL1[A-Z]{3}) ");
  int last = 0;
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) {
    std::smatch match;
    if (!std::regex_search(row, match, logged_row)) continue;
    for (int n = 1; n <= kStreamQsos; ++n)
      if (CallOf(n) == match[2].str()) last = std::max(last, n);
  }
  return last;
}

// Types the stream while a second thread kills the program `delay` after
// the typing began; `screen` is the last the program showed.
void TypeUntilKilled(TmuxSession& tmux, std::chrono::milliseconds delay, std::string& screen) {
  const int pid = tmux.ProcessId();
  ASSERT_GT(pid, 0);
  int typed = 0;
  auto type_chunk = [&] {
    const int last = std::min(typed + kChunkQsos, kStreamQsos);
    tmux.SendKeys(KeysOfQsos(typed + 1, last));
    typed = last;
  };
  type_chunk();
  std::thread killer([pid, delay] {
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
  });
  std::optional<int> exit_code;
  while (!(exit_code = tmux.WaitForExit(0ms))) {
    if (typed < kStreamQsos && typed - LastLoggedOfStream(tmux.Capture()) < kTypedAhead) type_chunk();
  }
  killer.join();
  screen = tmux.Capture();
  EXPECT_EQ(exit_code, std::optional<int>(kKilledExitCode)) << screen;
}

TEST(KilledZvklog, KeepsEveryQsoLoggedBeforeTheKill) {
  const unsigned seed = SeedOfThisRun();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (ZVK_KILL_SEED repeats it)");
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(0, static_cast<int>(kLongestStoringDelay.count()));

  for (int round = 1; round <= kStoringRounds; ++round) {
    const auto delay = std::chrono::milliseconds(delay_ms(random));
    SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delay.count()) +
                 " ms after the typing began");
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));

    std::string killed_screen;
    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      StartWithThePreviousSetup(tmux);
      if (HasFatalFailure()) return;
      TypeUntilKilled(tmux, delay, killed_screen);
      if (HasFailure()) return;
    }
    const int logged = LastLoggedOfStream(killed_screen);

    const LogContents killed = ReadLog(folder, "RA3ABC.LOG");
    EXPECT_EQ(killed.faults, std::vector<std::string>{});
    EXPECT_EQ(killed.header, kNewUserHeader);
    const auto calls = CallsIn(killed.qsos);
    // Every QSO the screen showed as logged is there once, in order; one
    // more may be stored and not yet shown.
    const int stored = static_cast<int>(calls.size()) - 1;
    EXPECT_GE(stored, logged) << "the screen showed " << logged << " QSOs of the stream logged:\n"
                              << killed_screen << "the log holds:\n" << Listing(killed.qsos);
    EXPECT_EQ(calls, ExpectedCalls(std::clamp(stored, 0, kStreamQsos)))
        << "the log holds:\n" << Listing(killed.qsos);
    if (HasFailure()) return;

    // Started again, the killed run's log becomes the backup and the new log
    // holds all of its QSOs.
    const std::string killed_log = folder.Read("RA3ABC.LOG");
    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      StartWithThePreviousSetup(tmux);
      if (HasFatalFailure()) return;
      EXPECT_EQ(folder.Read("RA3ABC.BAK"), killed_log);
      const LogContents next = ReadLog(folder, "RA3ABC.LOG");
      EXPECT_EQ(next.faults, std::vector<std::string>{});
      EXPECT_EQ(next.header, kNewUserHeader);
      EXPECT_EQ(WithoutScores(next.qsos), WithoutScores(killed.qsos));
    }
    if (HasFailure()) return;
  }
}

// ---------------------------------------------------------------------------
// Killed while the log is read back at start-up.

constexpr int kReadBackQsos = 3000;
constexpr int kReadBackRounds = 16;

// The files a finished start leaves in the folder.
const std::vector<std::string> kFolderAfterStart{"DXCC.lst",   "RA3ABC.BAK", "RA3ABC.LOG",
                                                 "RA3ABC.SUM", "Texts.lst",  "ZVK-TEST.ini"};

std::vector<std::string> SortedFileNames(const TempFolder& folder) {
  auto names = folder.FileNames();
  std::sort(names.begin(), names.end());
  return names;
}

// Starts zvklog again on what a kill left, up to its operating screen: the
// files of a finished start are there (nothing of an interrupted rebuild is
// left over) and the log has a fresh header and no faults. Returns the log.
LogContents StartAgain(const TempFolder& folder) {
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  if (::testing::Test::HasFatalFailure()) return {};
  EXPECT_EQ(SortedFileNames(folder), kFolderAfterStart);
  LogContents log = ReadLog(folder, "RA3ABC.LOG");
  EXPECT_EQ(log.faults, std::vector<std::string>{});
  EXPECT_EQ(log.header, kNewUserHeader);
  return log;
}

// Starts zvklog on the prepared log and takes the time from the previous
// setup to the end of the rebuild: the old log has its backup name.
Clock::duration TimeOfRebuild() {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(kReadBackQsos));
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  const auto start = Clock::now();
  while (!folder.Exists("RA3ABC.BAK")) {
    if (Clock::now() - start > kScreenTimeout) {
      ADD_FAILURE() << "no backup after " << kScreenTimeout.count() << " s:\n" << tmux.Capture();
      break;
    }
    std::this_thread::sleep_for(1ms);
  }
  return Clock::now() - start;
}

// When round r kills: half of the rounds are spread over the whole rebuild,
// each at a random moment of its own part; the other half over its last
// twentieth and a little beyond, where the new log is written, synced and
// renamed.
std::chrono::microseconds KillDelay(int round, double random_part, Clock::duration rebuild) {
  const int half = kReadBackRounds / 2;
  const double part = (round % half + random_part) / half;
  const auto last_part = rebuild / 20;
  const auto delay = round < half ? rebuild * part : rebuild - last_part + last_part * 1.2 * part;
  return std::chrono::duration_cast<std::chrono::microseconds>(delay);
}

TEST(KilledZvklog, LosesNoQsoWhenKilledDuringTheReadBack) {
  const unsigned seed = SeedOfThisRun();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (ZVK_KILL_SEED repeats it)");
  std::mt19937 random(seed);
  const auto rebuild = TimeOfRebuild();
  if (HasFailure()) return;
  const auto all_qsos = WithoutScores(QsoLines(kReadBackQsos));

  std::uniform_real_distribution<double> random_part(0.0, 1.0);
  for (int round = 0; round < kReadBackRounds; ++round) {
    const auto delay = KillDelay(round, random_part(random), rebuild);
    SCOPED_TRACE("round " + std::to_string(round + 1) + ", killed " +
                 std::to_string(delay.count() / 1000) + " ms after the previous setup was taken (the rebuild took " +
                 std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(rebuild).count()) +
                 " ms)");
    TempFolder folder;
    PrepareFolder(folder, QsoLines(kReadBackQsos));
    const std::string old_log = folder.Read("RA3ABC.LOG");
    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      TakePreviousSetup(tmux);
      if (HasFatalFailure()) return;
      std::this_thread::sleep_for(delay);
      Kill(tmux);
      if (HasFatalFailure()) return;
    }

    // A whole copy of every QSO survives the kill under a name the next
    // start takes the log from (the work file it throws away).
    bool complete_copy = false;
    std::ostringstream found;
    for (const std::string name : {"RA3ABC.LOG", "RA3ABC.LOG.zvk-ready", "RA3ABC.BAK", "RA3ABC.LOG.zvk-writing"}) {
      const LogContents log = ReadLog(folder, name);
      if (!log.exists) continue;
      found << name << ": " << log.qsos.size() << " QSO lines, " << log.faults.size() << " faults\n";
      if (name != "RA3ABC.LOG.zvk-writing" && log.faults.empty() && WithoutScores(log.qsos) == all_qsos)
        complete_copy = true;
    }
    EXPECT_TRUE(complete_copy) << "after the kill:\n" << found.str();
    // A log under its own name is never a half one: the old log, or the
    // new one complete.
    if (const LogContents log = ReadLog(folder, "RA3ABC.LOG"); log.exists) {
      EXPECT_TRUE(folder.Read("RA3ABC.LOG") == old_log ||
                  (log.faults.empty() && WithoutScores(log.qsos) == all_qsos))
          << found.str();
    }
    if (HasFailure()) return;

    // The next start finishes what the kill left: the log holds all QSOs
    // with a fresh header, the backup the log it was started with, and no
    // file of the rebuild is left over.
    {
      const LogContents log = StartAgain(folder);
      if (HasFatalFailure()) return;
      EXPECT_EQ(WithoutScores(log.qsos), all_qsos);
      const LogContents backup = ReadLog(folder, "RA3ABC.BAK");
      EXPECT_EQ(backup.faults, std::vector<std::string>{});
      EXPECT_EQ(WithoutScores(backup.qsos), all_qsos);
    }
    if (HasFailure()) return;
  }
}

// ---------------------------------------------------------------------------
// Killed while the log is rewritten after edits.

constexpr int kRewrites = 200;
constexpr int kRewriteRounds = 8;

// The log editor moves the newest QSO to 21 MHz and back, a rewrite each
// time; then a call typed on the entry line shows that all are done.
std::vector<std::string> KeysOfRewrites() {
  std::vector<std::string> keys;
  for (int n = 0; n < kRewrites; ++n) {
    for (const char* key : {"Up", "Home"}) keys.push_back(key);
    keys.push_back(n % 2 == 0 ? "21" : "14");
    keys.push_back("Enter");
  }
  keys.push_back("DL1END");
  return keys;
}

// From the operating screen of the 3000-QSO log to the end of the rewrites.
Clock::duration TimeOfRewrites() {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(kReadBackQsos));
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  const auto start = Clock::now();
  tmux.SendKeys(KeysOfRewrites());
  if (!tmux.WaitForText("DL1END", std::chrono::seconds(120)))
    ADD_FAILURE() << "the rewrites did not end:\n" << tmux.Capture();
  return Clock::now() - start;
}

TEST(KilledZvklog, LosesNoQsoWhenKilledWhileTheLogIsRewritten) {
  const unsigned seed = SeedOfThisRun();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (ZVK_KILL_SEED repeats it)");
  std::mt19937 random(seed);
  const auto rewrites = TimeOfRewrites();
  if (HasFailure()) return;
  const auto all_calls = CallsIn(QsoLines(kReadBackQsos));
  std::uniform_real_distribution<double> part_of_it(0.0, 1.0);

  for (int round = 0; round < kRewriteRounds; ++round) {
    const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(rewrites * part_of_it(random));
    SCOPED_TRACE("round " + std::to_string(round + 1) + ", killed " + std::to_string(delay.count() / 1000) +
                 " ms after the edits began (all " + std::to_string(kRewrites) + " rewrites took " +
                 std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(rewrites).count()) +
                 " ms)");
    TempFolder folder;
    PrepareFolder(folder, QsoLines(kReadBackQsos));
    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      StartWithThePreviousSetup(tmux);
      if (HasFatalFailure()) return;
      tmux.SendKeys(KeysOfRewrites());
      std::this_thread::sleep_for(delay);
      Kill(tmux);
      if (HasFatalFailure()) return;
    }

    // The log, or the new one ready to take its place, holds every QSO whole.
    bool complete_copy = false;
    std::ostringstream found;
    for (const std::string name : {"RA3ABC.LOG", "RA3ABC.LOG.zvk-ready"}) {
      const LogContents log = ReadLog(folder, name);
      if (!log.exists) continue;
      found << name << ": " << log.qsos.size() << " QSO lines, " << log.faults.size() << " faults\n";
      const bool whole = log.faults.empty() && CallsIn(log.qsos) == all_calls;
      complete_copy |= whole;
      if (name == "RA3ABC.LOG") {
        EXPECT_TRUE(whole) << found.str();
      }
    }
    EXPECT_TRUE(complete_copy) << "after the kill:\n" << found.str();
    if (HasFailure()) return;

    // The next start reads them all back and leaves no file of the rewrite.
    const LogContents log = StartAgain(folder);
    if (HasFatalFailure()) return;
    EXPECT_EQ(CallsIn(log.qsos), all_calls);
    if (HasFailure()) return;
  }
}

// ---------------------------------------------------------------------------
// Killed while the messages are saved.

// The lines the program writes for the prepared folder's messages, line 1
// aside: F1, F2 and F3 of PrepareFolder, every other slot empty.
std::vector<std::string> SavedLayout() {
  std::vector<std::string> lines{"", "F2:  +5NN #", "F3:  TU"};
  for (int n = 4; n <= 10; ++n) lines.push_back("F" + std::to_string(n) + ":  ");
  for (int n = 1; n <= 10; ++n) lines.push_back("SF" + std::to_string(n) + ":  ");
  for (const char* label : {"Ins : ", " + : ", " - : ", " \\ : ", " ~ : "}) lines.push_back(label);
  const std::string rule(54, '_');
  for (const std::string& line :
       {rule, std::string(), std::string("$ = Own CallSign,  @ = Other station,  # = Sent Number"), rule})
    lines.push_back(line);
  return lines;
}

// Each edit opens the editor, changes the last letter of F1 and leaves it,
// which saves the file.
constexpr int kEdits = 200;
constexpr int kKillRounds = 8;
constexpr auto kLongestDelay = 600ms;

std::vector<std::string> KeysOfEdits() {
  std::vector<std::string> keys;
  for (int i = 0; i < kEdits; ++i)
    keys.insert(keys.end(), {"M-t", "BSpace", std::string(1, static_cast<char>('A' + i % 26)), "Enter"});
  return keys;
}

TEST(KilledZvklog, LeavesTheOldMessagesOrTheNewOnesWholeWhenKilledWhileSaving) {
  const unsigned seed = SeedOfThisRun();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (ZVK_KILL_SEED repeats it)");
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(0, static_cast<int>(kLongestDelay.count()));
  const auto layout = SavedLayout();
  int rounds_with_a_new_file = 0;
  for (int round = 1; round <= kKillRounds; ++round) {
    const auto delay = std::chrono::milliseconds(delay_ms(random));
    SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(delay.count()) +
                 " ms after the editing began");
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));
    const std::string old_file = folder.Read("Texts.lst");
    {
      TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
      StartWithThePreviousSetup(tmux);
      if (HasFatalFailure()) return;
      ASSERT_GT(tmux.ProcessId(), 0);
      tmux.SendKeys(KeysOfEdits());
      std::this_thread::sleep_for(delay);
      Kill(tmux);
      if (HasFatalFailure()) return;
    }
    const std::string file = folder.Read("Texts.lst");
    if (file == old_file) continue;
    ++rounds_with_a_new_file;
    auto lines = folder.ReadLines("Texts.lst");
    ASSERT_EQ(lines.size(), layout.size()) << file;
    EXPECT_TRUE(lines[0].size() == 21 && lines[0].starts_with("F1:  CQ TEST $ $ TES") &&
                lines[0].back() >= 'A' && lines[0].back() <= 'Z')
        << lines[0];
    for (std::size_t i = 1; i < layout.size(); ++i) EXPECT_EQ(lines[i], layout[i]) << "line " << i + 1;
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n") << "the last line is whole";
  }
  // Not a check of the program: the rounds must have met the saving at all.
  EXPECT_GT(rounds_with_a_new_file, 0) << "every kill came before the first save";
}

}  // namespace
}  // namespace zvk::e2e
