// cabadif on the command line: the same ADIF as the screen way, an existing
// ADIF file kept without --force, and a one-line reason for every failure.
#include "cabadif/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "cabadif/cabadif_harness.h"

namespace zvk::testing {
namespace {

std::vector<std::string> SampleLog() {
  auto log = ZvklogHeader();
  log.push_back(ZvklogQsoLine({}));
  log.push_back(ZvklogQsoLine({.frequency = " 1800", .mode = "PH", .time = "0005", .sent = "002",
                               .call = "DL1ABC/P", .received = "ZVK-12", .points = "10"}));
  log.push_back("END-OF-LOG:");
  return log;
}

struct CommandRun {
  int code = 0;
  std::string out, err;
  std::string adif_out;  // what "-" wrote
};

// Runs the command; "-" output goes to a file of a folder of its own.
CommandRun RunCommand(std::vector<std::string> args) {
  std::ostringstream out, err;
  TempFolder standard_output;
  const auto file = standard_output / "out";
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  EXPECT_GE(fd, 0);
  CommandRun run;
  run.code = cabadif::RunCommandLine(args, {out, err, fd});
  ::close(fd);
  run.out = out.str();
  run.err = err.str();
  run.adif_out = standard_output.Read("out");
  return run;
}

std::size_t LinesIn(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// The screen way's file, from the same log in another folder, is the
// command line's, to a file and to standard output.
TEST(CabadifCommandLine, WritesTheAdifOfTheScreenWay) {
  CabadifHarness screen_way;
  screen_way.folder.WriteLines("Q1OWN.LOG", SampleLog());
  ASSERT_TRUE(screen_way.Convert("Q1OWN").ended);
  const std::string expected = screen_way.folder.Read("Q1OWN.adi");
  ASSERT_FALSE(expected.empty());

  TempFolder folder;
  folder.WriteLines("Q1OWN.LOG", SampleLog());
  const std::string log = (folder / "Q1OWN.LOG").string();
  auto beside = RunCommand({log});
  EXPECT_EQ(beside.code, 0) << beside.err;
  EXPECT_EQ(folder.Read("Q1OWN.adi"), expected);
  EXPECT_EQ(beside.err, "cabadif: 2 QSOs of Q1OWN.LOG written to Q1OWN.adi\n");

  auto named = RunCommand({log, (folder / "other.adi").string()});
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(folder.Read("other.adi"), expected);

  auto piped = RunCommand({log, "-"});
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(piped.adif_out, expected);
  EXPECT_EQ(LinesIn(piped.err), 1u);
}

// Without --force an ADIF file there stays as it was, whatever case its
// name has; with it the file is replaced, a link as a name, its target untouched.
TEST(CabadifCommandLine, ExistingAdifNeedsForce) {
  TempFolder folder;
  folder.WriteLines("Q1OWN.LOG", SampleLog());
  folder.Write("Q1OWN.ADI", "old");
  folder.Write("target", "kept");
  std::filesystem::create_symlink(folder / "target", folder / "linked.adi");
  const std::string log = (folder / "Q1OWN.LOG").string();

  auto refused = RunCommand({log});
  EXPECT_NE(refused.code, 0);
  EXPECT_EQ(refused.err, "cabadif: cannot convert: Q1OWN.ADI exists; --force replaces it\n");
  EXPECT_EQ(folder.Read("Q1OWN.ADI"), "old");
  EXPECT_FALSE(folder.Exists("Q1OWN.adi.zvk-writing"));

  auto forced = RunCommand({"--force", log});
  EXPECT_EQ(forced.code, 0) << forced.err;
  EXPECT_TRUE(folder.Read("Q1OWN.ADI").starts_with("ADIF export from CABRILLO format."));
  EXPECT_FALSE(folder.Exists("Q1OWN.adi"));

  EXPECT_NE(RunCommand({log, (folder / "linked.adi").string()}).code, 0);
  auto through_link = RunCommand({log, (folder / "linked.adi").string(), "--force"});
  EXPECT_EQ(through_link.code, 0) << through_link.err;
  EXPECT_EQ(folder.Read("target"), "kept");
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "linked.adi"));
}

// Each failure: non-zero, one line naming the reason, nothing written.
TEST(CabadifCommandLine, FailuresGiveAOneLineReason) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // "LOG" stands for the folder's file "log"
    std::string log_bytes;          // written as the file "log" unless empty
    std::string reason;
  };
  std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0", 10);
  binary += std::string(3000, '\0') + "QSO: 14000\0CW" + std::string(200, '\xff');
  const std::vector<Case> cases{
      {"missing log", {"LOG"}, "", "cabadif: cannot read log: No such file or directory"},
      {"a folder", {"FOLDER"}, "", "cabadif: cannot read folder: Is a directory"},
      {"a FIFO, which is never waited on", {"FIFO"}, "", "cabadif: cannot read fifo: not a regular file"},
      {"binary", {"LOG"}, binary, "cabadif: cannot convert: log holds no QSO line: it is no Cabrillo log"},
      {"header only", {"LOG"}, "START-OF-LOG: 2.0\r\nCALLSIGN: Q1OWN\r\n",
       "cabadif: cannot convert: log holds no QSO line: it is no Cabrillo log"},
      {"no log", {}, "", "cabadif: no log given (cabadif --help tells more)"},
      {"three names", {"LOG", "a.adi", "b.adi"}, "x", "cabadif: more than a log and an ADIF file given (cabadif --help tells more)"},
      {"unknown option", {"--frce", "LOG"}, "x", "cabadif: unknown option --frce (cabadif --help tells more)"},
      {"the log as the ADIF file", {"--force", "LOG", "LOG"}, ZvklogQsoLine({}),
       "cabadif: cannot convert: log is the log itself"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    if (!c.log_bytes.empty()) folder.Write("log", c.log_bytes);
    std::vector<std::string> args;
    for (const auto& a : c.args)
      args.push_back(a == "LOG" ? (folder / "log").string() : a == "FOLDER" ? (folder / "folder").string()
                     : a == "FIFO"  ? (folder / "fifo").string()
                                    : a);
    const auto before = folder.FileNames();
    auto run = RunCommand(args);
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(run.err, c.reason + "\n");
    EXPECT_EQ(folder.FileNames(), before);
    EXPECT_EQ(run.adif_out, "");
  }
}

TEST(CabadifCommandLine, HelpAndVersion) {
  auto help = RunCommand({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: cabadif [--force] LOG [OUT.adi]\n")) << help.out;
  auto version = RunCommand({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "cabadif 1.0\n");
  EXPECT_EQ(help.err + version.err, "");
}

}  // namespace
}  // namespace zvk::testing
