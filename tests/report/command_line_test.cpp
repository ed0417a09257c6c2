// zvkreport on the command line: where the page goes, what it reads
// beside the log, and a one-line reason for what it cannot do.
#include "report/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/temp_folder.h"
#include "report/report_log.h"

namespace zvk::testing {
namespace {

// What one run left behind: its exit code and the whole text of each stream, kept apart so that a
// test can tell which stream a message went to.
struct CommandRun {
  int code = 0;
  std::string out, err;
};

// Calls the command in this process with string streams in place of the real ones. The arguments
// start after the program's name, so an empty list is a call with no log.
CommandRun RunReport(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.code = report::RunReportCommand(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

TEST(ReportCommandLine, PageBesideTheLogOrNamed) {
  TempFolder folder;
  folder.WriteLines("RA3ABC.LOG", ReportLog(VariedQsoLines(30)));
  // The log is in upper case and its notes in lower case: the note turning up on the page shows
  // that the two are matched whatever the case.
  folder.WriteLines("ra3abc.not", {"14:10 DL1ABC     a note of its own"});
  folder.WriteLines("RA3ABC.trn", {"2026-12-01 10:00 minutes=10 qsos=20 verified=50 busts=2"});
  const auto beside = RunReport({(folder / "RA3ABC.LOG").string()});
  EXPECT_EQ(beside.code, 0) << beside.err;
  EXPECT_EQ(beside.err, "zvkreport: 30 QSOs of RA3ABC.LOG on RA3ABC.html\n");
  const std::string page = folder.Read("RA3ABC.html");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(page.find("a note of its own"), std::string::npos);
  EXPECT_NE(page.find("id=\"chart-training-rate\""), std::string::npos);

  const auto named = RunReport({"-o", (folder / "other.html").string(), (folder / "RA3ABC.LOG").string()});
  EXPECT_EQ(named.code, 0) << named.err;
  // Equal byte for byte, so the page may carry nothing that changes between runs, such as its own
  // file name or the time it was made.
  EXPECT_EQ(folder.Read("other.html"), page);
  // The page is replaced whole, with nothing left beside it.
  EXPECT_EQ(RunReport({(folder / "RA3ABC.LOG").string()}).code, 0);
  // The exact list fails on any leftover file. Upper case sorts before lower case, hence .LOG
  // before .html.
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"RA3ABC.LOG", "RA3ABC.html", "RA3ABC.trn", "other.html", "ra3abc.not"}));
}

// A link where the page goes is never written through: refused, and what
// it points to stays as it was.
TEST(ReportCommandLine, PageIsNotWrittenThroughALink) {
  TempFolder folder;
  folder.WriteLines("RA3ABC.LOG", ReportLog(VariedQsoLines(3)));
  folder.Write("precious", "kept");
  std::filesystem::create_symlink(folder / "precious", folder / "RA3ABC.html");
  const auto run = RunReport({(folder / "RA3ABC.LOG").string()});
  EXPECT_NE(run.code, 0);
  EXPECT_EQ(run.err, "zvkreport: cannot write RA3ABC.html: a symbolic link, which is not written through\n");
  EXPECT_EQ(folder.Read("precious"), "kept");
  // Refused also means that the link is not replaced by a page of its own.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "RA3ABC.html"));
  EXPECT_FALSE(folder.Exists("RA3ABC.html.zvk-writing"));

  // A log named through a link is read; its page goes beside the link's name.
  std::filesystem::create_directory(folder / "linked");
  std::filesystem::create_symlink(folder / "RA3ABC.LOG", folder / "linked/RA3ABC.LOG");
  // Beside the real log, RA3ABC.html is still the refused link, so a page put there instead would
  // make this run fail.
  EXPECT_EQ(RunReport({(folder / "linked/RA3ABC.LOG").string()}).code, 0);
  EXPECT_NE(folder.Read("linked/RA3ABC.html").find("<span id=\"qso-lines\">3</span>"), std::string::npos);
}

TEST(ReportCommandLine, FailuresGiveAOneLineReason) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "FOLDER.LOG");
  const auto log = ReportLog(VariedQsoLines(3));
  folder.WriteLines("RA3ABC.LOG", log);
  folder.WriteLines("RA3ABC.NOT", {"12:00 Q2ABC      note"});
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  } cases[] = {
      {{(folder / "NONE.LOG").string()}, "zvkreport: cannot read NONE.LOG: No such file or directory"},
      {{(folder / "FOLDER.LOG").string()}, "zvkreport: cannot read FOLDER.LOG: Is a directory"},
      {{}, "zvkreport: no log given (zvkreport --help tells more)"},
      {{"a.LOG", "b.LOG"}, "zvkreport: more than one log given (zvkreport --help tells more)"},
      {{"--colour", "a.LOG"}, "zvkreport: unknown option --colour (zvkreport --help tells more)"},
      {{"a.LOG", "-o"}, "zvkreport: -o needs a value (zvkreport --help tells more)"},
      {{(folder / "RA3ABC.LOG").string(), "-o", (folder / "RA3ABC.LOG").string()},
       "zvkreport: cannot write RA3ABC.LOG: it is a file the page is made from"},
      {{(folder / "RA3ABC.LOG").string(), "--output=" + (folder / "RA3ABC.NOT").string()},
       "zvkreport: cannot write RA3ABC.NOT: it is a file the page is made from"},
  };
  // The cases share one folder, and a.LOG and b.LOG are never created: their reasons show that the
  // arguments are judged before a log is opened.
  for (const auto& c : cases) {
    const auto run = RunReport(c.args);
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.err, c.reason + "\n");
  }
  EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"FOLDER.LOG", "RA3ABC.LOG", "RA3ABC.NOT"}));
  // One case names the log itself as the page, so its lines must come through unchanged.
  EXPECT_EQ(folder.ReadLines("RA3ABC.LOG"), log);
}

// 100,000 lines, a fifth of them QSO lines, with torn ones, NULs and other
// bytes among them: a page of what could be read, which says how much that was.
TEST(ReportCommandLine, DamagedLongLogGivesAPageOfWhatCouldBeRead) {
  TempFolder folder;
  auto lines = VariedQsoLines(20'000);
  for (std::size_t i = 0; i < lines.size(); i += 97) lines[i].resize(i % 60);  // torn
  for (std::size_t i = 5; i < lines.size(); i += 89) lines[i][40] = '\0';
  for (std::size_t i = 7; i < lines.size(); i += 101) lines[i] += std::string(300, '\xfe');
  std::size_t qso_lines = 0;
  for (const auto& line : lines) qso_lines += line.size() > 55 && line.starts_with("QSO:");
  auto log = ReportLog(lines);
  // Fills up to exactly 100,000 lines, whatever ReportLog added. The filler is 9 bytes or at most
  // 40 characters long, below the 56 a counted line needs, so qso_lines stays right.
  for (std::size_t n = 0; log.size() < 100'000; ++n)
    log.push_back(n % 2 ? std::string("\0\x01\x02 junk", 9) : lines[n % lines.size()].substr(0, 40));
  folder.WriteLines("RA3ABC.LOG", log);
  const auto run = RunReport({(folder / "RA3ABC.LOG").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::string page = folder.Read("RA3ABC.html");
  EXPECT_NE(page.find("Read 100000 lines of RA3ABC.LOG: <span id=\"qso-lines\">" + std::to_string(qso_lines) + "</span>"),
            std::string::npos);
  EXPECT_TRUE(page.ends_with("</body></html>\n"));
}

// Both succeed without a log, where an empty argument list fails, and their text goes to the
// output stream, not the error stream.
TEST(ReportCommandLine, HelpAndVersion) {
  const auto help = RunReport({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: zvkreport [-o PAGE.html] LOG\n")) << help.out;
  const auto version = RunReport({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "zvkreport 1.0\n");
}

}  // namespace
}  // namespace zvk::testing
