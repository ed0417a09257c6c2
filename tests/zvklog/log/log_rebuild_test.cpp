#include "zvklog/log/log_rebuild.h"

#include <signal.h>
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
    lines.push_back(BuildQsoLine("Q1OWN", "2003-04-26", "12" + std::to_string(minute++), 4, kCw,
                                 call, "001", "005", " 2", "    "));
  return lines;
}

const std::vector<std::string> kCurrentLog = LogWith({"Q2ABC", "Q3DEF", "Q4GHI"});
const std::vector<std::string> kOlderBackup = LogWith({"Q2ABC"});

std::vector<std::string> Worked(const Harness& h, const char* file) {
  return WorkedQsos(h.folder.ReadLines(file));
}

// The next start: a crash left over is recovered before the log is looked for.
void StartAgain(Harness& h) {
  auto result = h.Run([&](Station& st) {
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
                     RebuildPoint::NewLogReady,
                     RebuildPoint::OldBackupRemoved, RebuildPoint::OldLogMoved,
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
      Station st(fake.platform);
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

    // Right after the crash: the log, or the new log ready to take its
    // place, holds every QSO.
    EXPECT_TRUE(Worked(h, "Q1OWN.LOG") == expected || Worked(h, "Q1OWN.LOG.zvk-ready") == expected)
        << ::testing::PrintToString(h.folder.FileNames());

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
    auto result = h.Run([&](Station& st) {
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
  h.Run([&](Station& st) {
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
       "cannot rename Q1OWN.LOG: Is a directory"},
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
    auto result = h.Run([&](Station& st) {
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

TEST(RecoverInterruptedRebuild, KeepsTheCompleteLogOfEveryLeftOverState) {
  const std::vector<std::string> a = LogWith({"Q2AAA"}), b = LogWith({"Q2BBB", "Q2CCC"});
  using Files = std::map<std::string, std::vector<std::string>>;
  struct Case {
    Files before;
    Files after;
  } cases[] = {
      {{{"Q1OWN.LOG", a}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.LOG", a}}},
      {{{"Q1OWN.BAK", a}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.BAK", a}, {"Q1OWN.LOG", b}}},
      {{{"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.LOG", b}}},
      {{{"Q1OWN.LOG", a}, {"Q1OWN.LOG.zvk-writing", b}}, {{"Q1OWN.LOG", a}}},
      {{{"Q1OWN.BAK", a}, {"Q1OWN.LOG.zvk-writing", {"START-OF-LOG: 2.0"}}}, {{"Q1OWN.BAK", a}}},
      {{{"Q1OWN.LOG.zvk-writing", {"x"}}, {"Q1OWN.LOG.zvk-ready", b}}, {{"Q1OWN.LOG", b}}},
      // A first run's header cut short by a crash is no log.
      {{{"Q1OWN.LOG.zvk-writing", {"START-OF-LOG: 2.0", "CREATED-BY"}}}, {}},
      // A log in another case keeps its name.
      {{{"q1own.bak", a}, {"q1own.log.zvk-ready", b}}, {{"q1own.bak", a}, {"q1own.log", b}}},
      {{{"q1own.log", a}, {"q1own.log.zvk-ready", b}}, {{"q1own.log", a}}},
      {{{"Q1OWN.LOG", a}, {"Q1OWN.BAK", b}}, {{"Q1OWN.LOG", a}, {"Q1OWN.BAK", b}}},
  };
  for (const auto& c : cases) {
    Harness h;
    for (const auto& [name, lines] : c.before) h.folder.WriteLines(name, lines);
    h.Run([](Station& st) {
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
