#include "zvklog/log/log_rebuild.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "log_test_support.h"
#include "support/harness.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/qso_line.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::SetUpStation;
using testing::WorkedQsos;

std::vector<std::string> LogWith(const std::vector<std::string>& calls) {
  std::vector<std::string> lines = {"START-OF-LOG: 2.0", "CALLSIGN: Q1OWN"};
  int minute = 10;
  for (const auto& call : calls)
    lines.push_back(BuildQsoLine("Q1OWN", {.date = "2003-04-26", .band = 4, .mode = kCw,
                                           .hour = "12", .minute = std::to_string(minute++),
                                           .call = call, .sent = "001", .received = "005",
                                           .score = QsoScore{" 2", "    "}}));
  return lines;
}

const std::vector<std::string> kCurrentLog = LogWith({"Q2ABC", "Q3DEF", "Q4GHI"});
const std::vector<std::string> kOlderBackup = LogWith({"Q2ABC"});

std::vector<std::string> Worked(const Harness& h, const char* file) {
  return WorkedQsos(h.folder.ReadLines(file));
}

// The next start: a crash left over is recovered before the log is looked for.
void StartAgain(Harness& h) {
  auto result = h.Run([&](RunState& st) {
    SetUpStation(st);
    RecoverInterruptedRebuild(st);
    st.startup.ExistingLogFound = h.folder.Exists("Q1OWN.LOG");
    ReplaceLogWithRebuild(st);
  });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
}

TEST(ReplaceLogWithRebuild, ACrashAtAnyPointLeavesEveryQsoAndTheNextStartRecovers) {
  const auto expected = WorkedQsos(kCurrentLog);
  for (auto point : {RebuildPoint::NewLogStarted, RebuildPoint::NewLogWritten,
                     RebuildPoint::NewLogReady, RebuildPoint::OldLogKept,
                     RebuildPoint::NewLogMoved, RebuildPoint::Done}) {
    SCOPED_TRACE(static_cast<int>(point));
    Harness h;
    h.folder.WriteLines("Q1OWN.LOG", kCurrentLog);
    h.folder.WriteLines("Q1OWN.BAK", kOlderBackup);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The start-up in a process of its own, killed at the point.
      platform::fake::FakePlatform fake(h.folder.path());
      RunState st(fake.platform);
      SetUpStation(st);
      st.startup.ExistingLogFound = true;
      try {
        ReplaceLogWithRebuild(st, [&](RebuildPoint at) {
          if (at == point) raise(SIGKILL);
        });
      } catch (const IoError&) {
        _exit(2);
      }
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    // Right after the crash the log holds every QSO under its own name, and
    // the backup is whole: the older one, or the log.
    EXPECT_EQ(Worked(h, "Q1OWN.LOG"), expected) << ::testing::PrintToString(h.folder.FileNames());
    const auto backup = Worked(h, "Q1OWN.BAK");
    EXPECT_TRUE(backup == WorkedQsos(kOlderBackup) || backup == expected);

    StartAgain(h);
    EXPECT_EQ(Worked(h, "Q1OWN.LOG"), expected);
    EXPECT_EQ(Worked(h, "Q1OWN.BAK"), expected);
    EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.BAK", "Q1OWN.LOG"}));
  }
}

TEST(ReplaceLogWithRebuild, TheOldLogBecomesTheBackup) {
  // Also a log that the check at start-up could not open is read back, never written over.
  for (bool found_at_check : {true, false}) {
    SCOPED_TRACE(found_at_check);
    Harness h;
    h.folder.WriteLines("Q1OWN.LOG", kCurrentLog);
    h.folder.WriteLines("Q1OWN.BAK", kOlderBackup);
    std::filesystem::permissions(h.folder / "Q1OWN.BAK", std::filesystem::perms::owner_read);
    std::vector<std::string> header;
    auto result = h.Run([&](RunState& st) {
      SetUpStation(st);
      st.startup.ExistingLogFound = found_at_check;
      ReplaceLogWithRebuild(st);
      header = LogHeaderLines(st);
    });
    ASSERT_FALSE(result.io_error);
    EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), kCurrentLog);
    auto log = h.folder.ReadLines("Q1OWN.LOG");
    ASSERT_EQ(log.size(), header.size() + 3);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), log.begin()));
    EXPECT_EQ(WorkedQsos(log), WorkedQsos(kCurrentLog));
    EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.BAK", "Q1OWN.LOG"}));
  }
}

TEST(ReplaceLogWithRebuild, AFirstRunWritesTheHeaderOnly) {
  Harness h;
  h.folder.WriteLines("Q1OWN.BAK", kOlderBackup);
  std::vector<std::string> header;
  h.Run([&](RunState& st) {
    SetUpStation(st);
    ReplaceLogWithRebuild(st);
    header = LogHeaderLines(st);
  });
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.LOG"), header);
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), kOlderBackup);
  EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.BAK", "Q1OWN.LOG"}));
}

TEST(ReplaceLogWithRebuild, AnOldLogThatCannotBeKeptIsLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> prepare;
    const char* report;
  } cases[] = {
      {"backup name taken by a folder",
       [](Harness& h) {
         h.folder.WriteLines("Q1OWN.LOG", kCurrentLog);
         std::filesystem::create_directory(h.folder / "Q1OWN.BAK");
         h.folder.Write("Q1OWN.BAK/keep", "x");
       },
       "cannot rename Q1OWN.BAK: Is a directory"},
      {"log is a folder",
       [](Harness& h) { std::filesystem::create_directory(h.folder / "Q1OWN.LOG"); },
       "cannot read Q1OWN.LOG: "},
      {"log gone since it was found", [](Harness&) {}, "cannot read Q1OWN.LOG: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.prepare(h);
    auto before = h.folder.FileNames();
    std::string log_before = h.folder.Read("Q1OWN.LOG");
    auto result = h.Run([&](RunState& st) {
      SetUpStation(st);
      st.startup.ExistingLogFound = true;
      ReplaceLogWithRebuild(st);
    });
    ASSERT_TRUE(result.io_error.has_value());
    EXPECT_EQ(result.io_error->Report().substr(0, std::string(c.report).size()), c.report);
    EXPECT_EQ(h.folder.FileNames(), before);
    EXPECT_EQ(h.folder.Read("Q1OWN.LOG"), log_before);
  }
}

// Runs the start-up rebuild on the log as the folder holds it.
testing::RunResult Rebuild(Harness& h) {
  return h.Run([](RunState& st) {
    SetUpStation(st);
    st.startup.ExistingLogFound = true;
    ReplaceLogWithRebuild(st);
  });
}

// A log copied from a FAT stick or renamed by hand is read back and goes on
// under its own name; the backup, a new file, gets the usual name.
TEST(ReplaceLogWithRebuild, ALogInAnotherCaseKeepsItsName) {
  Harness h;
  h.folder.WriteLines("q1own.log", kCurrentLog);
  auto result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.BAK", "q1own.log"}));
  EXPECT_EQ(Worked(h, "q1own.log"), WorkedQsos(kCurrentLog));
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), kCurrentLog);
}

// A log that is a link is read through it; the link becomes the backup and
// the new log is a file of the folder: the file linked to is never written.
TEST(ReplaceLogWithRebuild, ALogThatIsALinkIsReadButNeverWritten) {
  testing::TempFolder outside;
  outside.WriteLines("elsewhere.log", kCurrentLog);
  const std::string before = outside.Read("elsewhere.log");
  Harness h;
  std::filesystem::create_symlink(outside / "elsewhere.log", h.folder / "Q1OWN.LOG");
  auto result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(outside.Read("elsewhere.log"), before);
  EXPECT_TRUE(std::filesystem::is_symlink(h.folder / "Q1OWN.BAK"));
  EXPECT_FALSE(std::filesystem::is_symlink(h.folder / "Q1OWN.LOG"));
  EXPECT_EQ(Worked(h, "Q1OWN.LOG"), WorkedQsos(kCurrentLog));
}

// A backup that is a link to a read-only file elsewhere is removed as a
// name: the file it points to keeps its bytes and its mode.
TEST(ReplaceLogWithRebuild, ABackupThatIsALinkLeavesItsFileAlone) {
  testing::TempFolder outside;
  outside.Write("precious", "keep\r\n");
  ::chmod((outside / "precious").c_str(), 0444);
  Harness h;
  h.folder.WriteLines("Q1OWN.LOG", kCurrentLog);
  std::filesystem::create_symlink(outside / "precious", h.folder / "Q1OWN.BAK");
  auto result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(outside.Read("precious"), "keep\r\n");
  struct stat info {};
  ASSERT_EQ(::stat((outside / "precious").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), kCurrentLog);
}

// The lines the read-back cannot take survive in a file of their own, once:
// the next start finds none of them in the log and adds nothing. The old
// header, the trailer and the score table are not kept.
TEST(ReplaceLogWithRebuild, LinesTheReadBackSkipsAreKeptBesideTheLog) {
  const std::string qso = kCurrentLog[2];
  const std::vector<std::string> skipped{
      "qso:" + qso.substr(4),       // lower case
      " " + qso,                    // a leading blank
      "QSO: 14000 CW 2003-04-26",   // too short
      "worked Q9ZZZ, not logged",   // the operator's note
  };
  std::vector<std::string> log = kCurrentLog;
  log.insert(log.end(), skipped.begin(), skipped.end());
  log.insert(log.end(), {"", "   ", "END-OF-LOG:", "Band       QSOs  Dupes Points  Mults",
                         "Total  QSOs:      3", "FINAL SCORE:     17 * 1 = 17"});
  Harness h;
  h.folder.WriteLines("Q1OWN.LOG", log);
  auto result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.SKP"), skipped);
  EXPECT_NE(testing::Dump(h.screen()).find("4 lines skipped, kept in Q1OWN.SKP"), std::string::npos)
      << testing::Dump(h.screen());
  EXPECT_EQ(Worked(h, "Q1OWN.LOG"), WorkedQsos(kCurrentLog));

  result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.SKP"), skipped);
  EXPECT_EQ(testing::Dump(h.screen()).find("skipped"), std::string::npos);
}

TEST(ReplaceLogWithRebuild, ReadsALogWithCrOnlyLineEnds) {
  std::string bytes;
  for (const auto& line : kCurrentLog) bytes += line + "\r";
  Harness h;
  h.folder.Write("Q1OWN.LOG", bytes);
  auto result = Rebuild(h);
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(Worked(h, "Q1OWN.LOG"), WorkedQsos(kCurrentLog));
  EXPECT_FALSE(h.folder.Exists("Q1OWN.SKP"));
}

TEST(RecoverInterruptedRebuild, KeepsTheCompleteLogOfEveryLeftOverState) {
  const std::vector<std::string> a = LogWith({"Q2AAA"}), b = LogWith({"Q2BBB", "Q2CCC"});
  using Files = std::map<std::string, std::vector<std::string>>;
  struct Case {
    Files before;
    Files after;
  } cases[] = {
      // A ready new log is whole: its rebuild is finished, the log it
      // replaces becomes the backup.
      {{{"Q1OWN.LOG", a}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.BAK", a}, {"Q1OWN.LOG", b}}},
      {{{"Q1OWN.LOG", a}, {"Q1OWN.BAK", b}, {"Q1OWN.LOG.zvk-ready", b}, {"Q1OWN.BAK.zvk-writing", a}},
       {{"Q1OWN.BAK", a}, {"Q1OWN.LOG", b}}},
      {{{"Q1OWN.BAK", a}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.BAK", a}, {"Q1OWN.LOG", b}}},
      {{{"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.LOG", b}}},
      {{{"Q1OWN.LOG", a}, {"Q1OWN.LOG.zvk-writing", b}}, {{"Q1OWN.LOG", a}}},
      {{{"Q1OWN.BAK", a}, {"Q1OWN.LOG.zvk-writing", {"START-OF-LOG: 2.0"}}}, {{"Q1OWN.BAK", a}}},
      {{{"Q1OWN.LOG.zvk-writing", {"x"}}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.LOG", b}}},
      // A first run's header cut short by a crash is no log.
      {{{"Q1OWN.LOG.zvk-writing", {"START-OF-LOG: 2.0", "CREATED-BY"}}}, {}},
      // A log in another case keeps its name.
      {{{"q1own.bak", a}, {"q1own.log.zvk-ready", b}}, {{"q1own.bak", a}, {"q1own.log", b}}},
      {{{"q1own.log", a}, {"q1own.bak", b}, {"q1own.log.zvk-ready", b}},
       {{"q1own.bak", a}, {"q1own.log", b}}},
      {{{"Q1OWN.LOG", a}, {"Q1OWN.BAK", b}}, {{"Q1OWN.LOG", a}, {"Q1OWN.BAK", b}}},
      // Any station file's unfinished replacement goes; the file stays.
      {{{"ZVK-TEST.ini", a}, {"ZVK-TEST.ini.zvk-writing", {"x"}}, {"Q1OWN.SUM.zvk-writing", {"y"}}},
       {{"ZVK-TEST.ini", a}}},
  };
  for (const auto& c : cases) {
    Harness h;
    for (const auto& [name, lines] : c.before) h.folder.WriteLines(name, lines);
    h.Run([](RunState& st) {
      SetUpStation(st);
      RecoverInterruptedRebuild(st);
    });
    Files after;
    for (const auto& name : h.folder.FileNames()) after[name] = h.folder.ReadLines(name);
    EXPECT_EQ(after, c.after) << ::testing::PrintToString(h.folder.FileNames());
  }
}

}  // namespace
}  // namespace zvk
