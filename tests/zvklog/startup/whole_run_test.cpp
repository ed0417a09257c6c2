// Whole runs of the program as a station uses it: the setup of a new user in
// an empty folder, a few QSOs, quitting, and starting again on the same log.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/immutable_folder.h"
#include "zvklog/startup/folder_lock.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::Crlf;
using testing::Harness;
using testing::kStationListRead;
using testing::kTimingCheck;
using testing::Join;
using testing::kNewUserHeader;
using testing::NewUserSummaryHeader;
using testing::ScoreTable;
using testing::Pause;
using testing::ScreenIsReset;
using testing::Steps;

// A new user with a home-country call: every dialog answered, the RDA
// among them, OPERATING on COM2, the first serial number as offered. The
// folders of these runs hold neither Texts.lst nor DXCC.lst, so every start
// begins with a key past each of their messages.
const Steps kNewUserSetup{
    Key::Enter,  // any key past the message that Texts.lst is missing
    Key::Enter,  // any key past the message that DXCC.lst is missing
    kStationListRead,
    "ra3abc", Key::Enter,
    Key::Enter,  // "RA3ABC.log is not found. OK?"
    Key::Enter,  // no ZVK number: the station sends serial numbers
    Key::Down, Key::Enter,  // SOAB-LP
    "Ivan Petrov", Key::Enter,
    "ra3abc@example.org", Key::Enter,
    "Lenina 1", Key::Enter, "Moscow", Key::Enter, Key::Enter,
    "mo-12", Key::Enter,
    Key::Enter,             // OPERATING
    Key::Down, Key::Enter,  // COM2
    Key::Enter,             // "Sent Nr:" 001
};

// The timing check waited out, three QSOs a minute apart, then Alt+Q and Y.
const Steps kFirstQsos{
    kTimingCheck, "q2abc", Key::F12, "zvk123", Key::F12, Pause{60s},
    "ra9xyz", Key::F12, "5", Key::F12, Pause{60s},
    "dl1abc", Key::F12, "12", Key::F12,
    Key::AltQ, "y",
};

Steps Prefix(const Steps& steps, std::size_t count) {
  return Steps(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(count));
}

Steps Then(Steps steps, const Steps& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// Any key past the messages that Texts.lst and DXCC.lst are missing, then the steps.
Steps PastMissingFiles(const Steps& steps) {
  return Then({Key::Enter, Key::Enter, kStationListRead}, steps);
}

// Own call RA3ABC (home country, call area 3): a member 10 points, a
// station of call area 9 5 points, one abroad 2 points.
const std::vector<std::string> kFirstQsoLines{
    "QSO: 14000 CW 2003-04-26 1200 RA3ABC       599 001      Q2ABC        599 ZVK-123   10  123 ",
    "QSO: 14000 CW 2003-04-26 1201 RA3ABC       599 002      RA9XYZ       599 005        5      ",
    "QSO: 14000 CW 2003-04-26 1202 RA3ABC       599 003      DL1ABC       599 012        2      ",
};

const std::vector<std::string> kFirstScore = ScoreTable(
    {"14          3     0     17      1", "Total       3     0     17      1", "Total  QSOs:      3",
     "       Points:   17", "       Mults:     1", "FINAL SCORE:     17 * 1 = 17"});

TEST(WholeRun, NewUserInAnEmptyFolderSetsUpLogsAndQuits) {
  Harness h;
  h.Play(kNewUserSetup);
  h.Play(kFirstQsos);
  auto result = h.RunProgram();
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  ASSERT_FALSE(result.script_exhausted);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
  EXPECT_TRUE(ScreenIsReset(h.screen()));

  EXPECT_EQ(h.folder.FileNames(),
            (std::vector<std::string>{"RA3ABC.LOG", "RA3ABC.SUM", "ZVK-TEST.ini"}));
  // Band 14 MHz, CW, OPERATING, COM2, SOAB-LP; the next serial; the keyer's defaults.
  EXPECT_EQ(h.folder.Read("ZVK-TEST.ini"), Crlf({"RA3ABC", "41122", "004", "T1914025120"}));
  auto log = Join(Join(kNewUserHeader, kFirstQsoLines), {"END-OF-LOG:"});
  EXPECT_EQ(h.folder.Read("RA3ABC.LOG"), Crlf(Join(log, kFirstScore)));
  EXPECT_EQ(h.folder.Read("RA3ABC.SUM"), Crlf(Join(NewUserSummaryHeader(), kFirstScore)));
  EXPECT_EQ(h.fake.keying.opened_choice, 2);
}

// A member sends the member number: no first serial is asked, and every
// QSO goes out with it.
TEST(WholeRun, MemberSendsTheMemberNumberWithoutASerial) {
  Harness h;
  Steps setup = Prefix(kNewUserSetup, 6);
  setup = Then(setup, {"42"});
  setup = Then(setup, Steps(kNewUserSetup.begin() + 6, kNewUserSetup.end() - 1));
  h.Play(setup);
  h.Play({kTimingCheck, "q2abc", Key::F12, "zvk123", Key::F12, Key::AltQ, "y"});
  auto result = h.RunProgram();
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
  auto log = h.folder.ReadLines("RA3ABC.LOG");
  ASSERT_GE(log.size(), 17u);
  EXPECT_EQ(log[4], "ZVK-NUMBER: 42");
  EXPECT_EQ(log[16],
            "QSO: 14000 CW 2003-04-26 1200 RA3ABC       599 ZVK-42   Q2ABC        599 ZVK-123   10  123 ");
  // As the logged QSO left it, padded to its column.
  EXPECT_EQ(h.folder.ReadLines("ZVK-TEST.ini").at(2), "ZVK-42  ");
}

// Too little memory ends the start before any file is read or written and
// before any dialog.
TEST(WholeRun, TooLittleMemoryEndsBeforeTheSetup) {
  Harness h;
  h.fake.free_memory = 159999;
  h.Press(Key::Enter);
  auto result = h.RunProgram();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(h.fake.keyboard.KeysRead(), 0u);
  EXPECT_TRUE(ScreenIsReset(h.screen()));
  EXPECT_TRUE(h.folder.FileNames().empty());
}

// Starting again: the same call, the previous setup taken whole or dialog
// by dialog from what the header and the configuration file offer. Blanks
// around the call, typed or stored, name the same files: the log is read
// back, not begun anew. A stored call that is no call is asked for again,
// and no file is named after it.
TEST(WholeRun, StartingAgainRebuildsTheLogAndGoesOnWithTheNextSerial) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    Steps setup;
    std::string stored_call = {};  // line 1 of ZVK-TEST.ini, when not as saved
  } cases[] = {
      {"Ctrl+Enter in the Station dialog", PastMissingFiles({Key::CtrlEnter})},
      {"Enter in every dialog, taking the values offered",
       PastMissingFiles(Steps(11, Key::Enter))},
      {"a blank typed after the call", PastMissingFiles({" ", Key::CtrlEnter})},
      {"the call typed again between blanks",
       PastMissingFiles({Key::Esc, "  ra3abc ", Key::CtrlEnter})},
      {"a stored call with blanks", PastMissingFiles({Key::CtrlEnter}), " RA3ABC  "},
      {"a stored call in lower case", PastMissingFiles({Key::CtrlEnter}), "ra3abc"},
      {"a stored call with a NUL", PastMissingFiles({"ra3abc", Key::Enter, Key::CtrlEnter}),
       "RA3\0ABC"s},
      {"a stored call of NULs", PastMissingFiles({"ra3abc", Key::Enter, Key::CtrlEnter}),
       std::string(20, '\0')},
      {"a stored call of control characters",
       PastMissingFiles({"ra3abc", Key::Enter, Key::CtrlEnter}), "\x01\xff\x00RA\x1b[2J"s},
  };
  const std::vector<std::string> new_qso{
      "QSO: 14000 CW 2003-04-26 1203 RA3ABC       599 004      Q3MEM        599 ZVK-7     10    7 "};
  const auto score = ScoreTable(
      {"14          4     0     27      2", "Total       4     0     27      2", "Total  QSOs:      4",
       "       Points:   27", "       Mults:     2", "FINAL SCORE:     27 * 2 = 54"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(kNewUserSetup);
    h.Play(kFirstQsos);
    ASSERT_TRUE(h.RunProgram().ended);
    const std::string first_log = h.folder.Read("RA3ABC.LOG");
    if (!c.stored_call.empty()) {
      auto config = h.folder.ReadLines("ZVK-TEST.ini");
      config.at(0) = c.stored_call;
      h.folder.WriteLines("ZVK-TEST.ini", config);
    }

    h.Play(c.setup);
    h.Play({Pause{60s}, "q3mem", Key::F12, "zvk7", Key::F12, Key::AltQ, "y"});
    auto result = h.RunProgram();
    ASSERT_FALSE(result.io_error) << result.io_error->Report();
    ASSERT_FALSE(result.script_exhausted);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());

    EXPECT_EQ(h.folder.FileNames(),
              (std::vector<std::string>{"RA3ABC.BAK", "RA3ABC.LOG", "RA3ABC.SUM", "ZVK-TEST.ini"}));
    EXPECT_EQ(h.folder.Read("RA3ABC.BAK"), first_log);
    auto log = Join(Join(Join(kNewUserHeader, kFirstQsoLines), new_qso), {"END-OF-LOG:"});
    EXPECT_EQ(h.folder.Read("RA3ABC.LOG"), Crlf(Join(log, score)));
    EXPECT_EQ(h.folder.Read("RA3ABC.SUM"), Crlf(Join(NewUserSummaryHeader(), score)));
    EXPECT_EQ(h.folder.Read("ZVK-TEST.ini"), Crlf({"RA3ABC", "41122", "005", "T1914025120"}));
    EXPECT_EQ(h.fake.keying.opened_choice, 2);
  }
}


std::map<std::string, std::string> FolderContents(const Harness& h) {
  std::map<std::string, std::string> files;
  for (const auto& name : h.folder.FileNames()) files[name] = h.folder.Read(name);
  return files;
}

// A second start in a folder where a run holds the lock ends before it
// reads a key or touches a file; once the lock is free the folder is
// usable again.
TEST(WholeRun, ASecondStartInTheFolderIsRefusedTouchingNothing) {
  Harness h;
  h.Play(kNewUserSetup);
  h.Play(kFirstQsos);
  ASSERT_TRUE(h.RunProgram().ended);
  const auto before = FolderContents(h);
  {
    platform::fake::FakeClock first_clock;
    const FolderLock first_run(h.folder.path(), first_clock);
    h.Play(PastMissingFiles({Key::CtrlEnter, Pause{1s}, Key::AltQ, "y"}));
    const auto keys_before = h.fake.keyboard.KeysRead();
    const auto waited_from = h.fake.clock.Now();
    const auto result = h.RunProgram();
    // Refused only after the wait for a lock that a dying run still holds.
    EXPECT_GE(h.fake.clock.Now() - waited_from, kFolderLockWait);
    EXPECT_FALSE(result.ended);
    ASSERT_TRUE(result.io_error);
    EXPECT_EQ(result.io_error->Report(), "cannot start: another zvklog is running in this folder");
    EXPECT_NE(result.io_error->error, 0) << "the exit code";
    EXPECT_EQ(h.fake.keyboard.KeysRead(), keys_before);
    EXPECT_EQ(FolderContents(h), before);
  }
  const auto result = h.RunProgram();
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_TRUE(result.ended);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
}

// Alt+X wherever the start-up waits for the operator: the screen restored,
// code 0, and nothing written from that instant on.
TEST(WholeRun, AltXAtStartUpEndsAtOnceWritingNothing) {
  struct Case {
    const char* where;
    std::size_t keys_before;  // of the new user's setup
  } cases[] = {
      {"the missing Texts.lst message", 0}, {"the missing DXCC.lst message", 1},
      {"the Station dialog", 3}, {"the Station dialog with a call typed", 4},
      {"the log-not-found question", 5}, {"the ZVK Number dialog", 6}, {"the Category dialog", 7},
      {"the Name dialog", 9}, {"the Name dialog with a name typed", 10}, {"the E-mail dialog", 11},
      {"the first address line", 13}, {"the second address line", 15}, {"the RDA dialog", 18},
      {"the Logging dialog", 20}, {"the CW port dialog", 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Harness h;
    h.Play(Prefix(kNewUserSetup, c.keys_before));
    h.Press(Key::AltX);
    auto result = h.RunProgram();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
    EXPECT_TRUE(ScreenIsReset(h.screen()));
    EXPECT_TRUE(h.folder.FileNames().empty());
  }
}

// The sent-number dialog comes after the new log and the summary are
// written: leaving there keeps them with their headers only, and saves no
// settings.
TEST(WholeRun, AltXAtTheFirstSerialLeavesTheHeadersOnly) {
  Harness h;
  h.Play(Prefix(kNewUserSetup, kNewUserSetup.size() - 1));
  h.Press(Key::AltX);
  auto result = h.RunProgram();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(ScreenIsReset(h.screen()));
  EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"RA3ABC.LOG", "RA3ABC.SUM"}));
  EXPECT_EQ(h.folder.Read("RA3ABC.LOG"), Crlf(kNewUserHeader));
  EXPECT_EQ(h.folder.Read("RA3ABC.SUM"), Crlf(NewUserSummaryHeader()));
}

// On a second start the old log stays the log until the dialogs are done.
TEST(WholeRun, AltXInTheDialogsOfASecondStartLeavesTheFolderAsItWas) {
  struct Case {
    const char* where;
    std::size_t enters_before;
  } cases[] = {
      {"the Station dialog", 2}, {"the ZVK Number dialog", 3}, {"the Name dialog", 5},
      {"the CW port dialog", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Harness h;
    h.Play(kNewUserSetup);
    h.Play(kFirstQsos);
    ASSERT_TRUE(h.RunProgram().ended);
    const auto before = FolderContents(h);

    h.Play(PastMissingFiles(Steps(c.enters_before - 2, Key::Enter)));
    h.Press(Key::AltX);
    auto result = h.RunProgram();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
    EXPECT_EQ(FolderContents(h), before);
  }
}

// The new user's setup up to the Logging dialog.
Steps SetupUpToLogging() { return Prefix(kNewUserSetup, 20); }

// WRITELOG keys nothing: the setup ends without the port dialog and the
// port is NONE, also when the configuration file named one.
TEST(WholeRun, WritelogEndsTheSetupWithoutThePortDialog) {
  struct Case {
    const char* name;
    const char* config;  // empty: none
    Steps setup;
  } cases[] = {
      {"chosen in the Logging dialog", "",
       Then(SetupUpToLogging(), {Key::Down, Key::Enter, Key::Enter})},
      {"loaded, with the previous setup taken in the Station dialog",
       "RA3ABC\r\n41232\r\n\r\nT1914025100\r\n",
       PastMissingFiles({Key::CtrlEnter, Key::Enter, Key::Enter})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    if (*c.config) h.folder.Write("ZVK-TEST.ini", c.config);
    h.Play(c.setup);
    h.Play({Key::Enter, Key::AltQ, "y"});  // the date as the clock gives it, then quit
    auto result = h.RunProgram();
    ASSERT_FALSE(result.io_error) << result.io_error->Report();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
    EXPECT_EQ(h.station().settings.Mode, LoggingMode::WriteLog);
    EXPECT_EQ(h.fake.keying.opened_choice, kPortNone);
    EXPECT_EQ(h.folder.ReadLines("ZVK-TEST.ini").at(1), "41272");
  }
}

// TRAINING creates the mistakes list with its header once; a later start
// leaves it as training left it, and the operating mode is CW whatever the
// settings said.
TEST(WholeRun, TrainingCreatesTheMistakesListOnceAndWorksInCw) {
  const std::string header = Crlf({"Contest: ZVK CONTEST", "         RA3ABC mistakes list", "",
                                   "BAND MODE UT STATION     SENT     RCVD       Mistakes:", ""});
  Harness h;
  h.Play(Then(SetupUpToLogging(), {Key::Up, Key::Enter, Key::Down, Key::Enter, Key::Enter}));
  h.Play({kTimingCheck, Key::AltQ, "y"});
  auto first = h.RunProgram();
  ASSERT_FALSE(first.io_error) << first.io_error->Report();
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(h.folder.Read("RA3ABC.ubn"), header);
  EXPECT_EQ(h.folder.ReadLines("ZVK-TEST.ini").at(1), "41322");

  // What training appended, and settings that ask for SSB.
  const std::string trained =
      header + "14   CW   1200 Q2ABC       001      ZVK-123    ZVK-124\r\n";
  h.folder.Write("RA3ABC.ubn", trained);
  h.folder.Write("ZVK-TEST.ini", "RA3ABC\r\n42322\r\n\r\nT1914025100\r\n");
  // The log holds no QSO, so the first serial number is asked again (keys
  // typed ahead of the log's reading are thrown away).
  h.Play(PastMissingFiles({Key::CtrlEnter, Pause{1s}, Key::Enter, kTimingCheck, Key::AltQ, "y"}));
  auto second = h.RunProgram();
  ASSERT_FALSE(second.io_error) << second.io_error->Report();
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
  EXPECT_EQ(h.folder.Read("RA3ABC.ubn"), trained);
  EXPECT_EQ(h.station().settings.OperatingMode, kCw);
  EXPECT_EQ(h.folder.ReadLines("ZVK-TEST.ini").at(1), "41322");
}

// A crash between the renames of the start-up rebuild left the old log as
// the backup and the new one under its ready name: the next start takes
// that as the log, not as a first run.
TEST(WholeRun, StartAfterACrashBetweenTheRenamesFindsTheLog) {
  Harness h;
  h.Play(kNewUserSetup);
  h.Play(kFirstQsos);
  ASSERT_TRUE(h.RunProgram().ended);
  const std::string rebuilt = h.folder.Read("RA3ABC.LOG");
  h.folder.Write("RA3ABC.BAK", "an older log\r\n");
  std::filesystem::rename(h.folder / "RA3ABC.LOG", h.folder / "RA3ABC.LOG.zvk-ready");

  h.Play(PastMissingFiles({Key::CtrlEnter, Pause{1s}, Key::AltQ, "y"}));
  auto result = h.RunProgram();
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
  EXPECT_TRUE(h.station().startup.ExistingLogFound);
  EXPECT_EQ(h.folder.FileNames(),
            (std::vector<std::string>{"RA3ABC.BAK", "RA3ABC.LOG", "RA3ABC.SUM", "ZVK-TEST.ini"}));
  EXPECT_EQ(h.folder.Read("RA3ABC.BAK"), rebuilt);
  auto log = Join(Join(kNewUserHeader, kFirstQsoLines), {"END-OF-LOG:"});
  EXPECT_EQ(h.folder.Read("RA3ABC.LOG"), Crlf(Join(log, kFirstScore)));
}

// A folder that cannot be written: the setup runs, then creating the log
// fails with a report and errno, and the folder is as it was.
TEST(WholeRun, UnwritableFolderIsReportedAndLosesNothing) {
  struct Case {
    const char* name;
    bool earlier_run;
    Steps setup;
    const char* report;
  } cases[] = {
      {"a new user", false, Prefix(kNewUserSetup, kNewUserSetup.size() - 1), "cannot create RA3ABC.LOG: Operation not permitted"},
      {"a second start", true, PastMissingFiles({Key::CtrlEnter}),
       "cannot create RA3ABC.LOG: Operation not permitted"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    if (c.earlier_run) {
      h.Play(kNewUserSetup);
      h.Play(kFirstQsos);
      ASSERT_TRUE(h.RunProgram().ended);
    }
    const auto before = FolderContents(h);
    h.Play(c.setup);
    testing::RunResult result;
    {
      testing::ImmutableFolder immutable(h.folder.path());
      if (!immutable.made()) GTEST_SKIP() << "chattr +i is not possible here";
      result = h.RunProgram();
    }
    EXPECT_FALSE(result.ended);
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
    ASSERT_TRUE(result.io_error);
    EXPECT_EQ(result.io_error->Report(), c.report);
    EXPECT_EQ(result.io_error->error, EPERM);
    EXPECT_EQ(FolderContents(h), before);
  }
}

}  // namespace
}  // namespace zvk
