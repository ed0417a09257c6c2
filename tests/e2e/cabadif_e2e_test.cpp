// The real cabadif in tmux: a log typed by name, picked among several,
// the overwrite question, the messages, an output file that cannot be
// created, and a kill at every step of replacing an ADIF file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <optional>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"
#include "support/temp_folder.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::Crlf;
using testing::Join;
using testing::TempFolder;

constexpr auto kScreenTimeout = 10s;

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// cabadif started in the folder, its name field waiting; extra is added to
// the command line (a redirection).
class Cabadif {
 public:
  explicit Cabadif(const std::filesystem::path& folder, const std::string& extra = "")
      : tmux(folder, "'" + std::string(CABADIF_BINARY) + "'" + extra) {
    EXPECT_TRUE(tmux.WaitForFullScreen());
    EXPECT_TRUE(tmux.WaitForText("FileName:", kScreenTimeout)) << tmux.Capture();
  }
  // Waits for the text on the screen, failing with the screen when it does not come.
  void Expect(const std::string& text) {
    EXPECT_TRUE(tmux.WaitForText(text, kScreenTimeout)) << "waiting for \"" << text << "\":\n"
                                                         << tmux.Capture();
  }
  // The result, which stays until a key: the QSO count (at most 4 digits)
  // above the ADIF file's name. Then the key that ends the program.
  void ExpectResultAndPressAKey(const std::string& qsos, const std::string& adif_base) {
    Expect("Reading log: " + std::string(4 - qsos.size(), ' ') + qsos + " QSOs");
    Expect("Output file: '" + adif_base + ".ADI'");
    tmux.SendKeys({"Enter"});
  }
  TmuxSession tmux;
};

// A log as zvklog writes it: the new user's header, QSO lines of 91
// characters (a member, a serial, a 160 m phone QSO from a portable call),
// the end line and the score table.
const std::vector<std::string> kZvklogQsos{
    "QSO: 14000 CW 2026-12-30 1402 RA3ABC       599 001      Q2ABC        599 ZVK-123   10  123 ",
    "QSO: 14000 CW 2026-12-30 1404 RA3ABC       599 002      RA9XYZ       599 005        5      ",
    "QSO:  1800 PH 2026-12-30 2359 RA3ABC       59  003      DL1ABC/P     59  7          2      ",
};
std::string ZvklogLog() {
  return Crlf(Join(Join(Join(testing::kNewUserHeader, kZvklogQsos), {"END-OF-LOG:"}),
                   testing::ScoreTable({"14          2     0     15      1", "Total       3     0     17      1",
                                        "Total  QSOs:      3", "       Points:   17", "       Mults:     1",
                                        "FINAL SCORE:     17 * 1 = 17"})));
}

std::vector<std::string> AdifHeader(const std::string& contest, const std::string& log_name) {
  return {"ADIF export from CABRILLO format.",
          "Made by cabadif, the Cabrillo to ADIF converter of zvklog.",
          "",
          "Contest: " + contest,
          "Sourse :\"" + log_name + "\"",
          "",
          "<EOH>"};
}

const std::vector<std::string> kZvklogRecords{
    "<CALL:5>Q2ABC <QSO_DATE:8>20261230 <TIME_ON:4>1402 <TIME_OFF:4>1402",
    "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
    "<NR_SENT:3>001 <NR_RCVD:6>ZVK123 <QTH:6>ZVK123 <QSL_SENT:1>N <QSL_RCVD:1>N",
    "<EOR>",
    "<CALL:6>RA9XYZ <QSO_DATE:8>20261230 <TIME_ON:4>1404 <TIME_OFF:4>1404",
    "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
    "<NR_SENT:3>002 <NR_RCVD:3>005 <QSL_SENT:1>N <QSL_RCVD:1>N",
    "<EOR>",
    "<CALL:8>DL1ABC/P <QSO_DATE:8>20261230 <TIME_ON:4>2359 <TIME_OFF:4>2359",
    "<FREQ:3>1.8 <BAND:4>160m <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59",
    "<NR_SENT:3>003 <NR_RCVD:3>007 <QSL_SENT:1>N <QSL_RCVD:1>N",
    "<EOR>",
};

// A zvklog log typed by its base name; another program's log (its own
// columns, tabs, PH and RY, extra fields, QSOs without sent numbers) in
// lower case, typed with its extension.
TEST(CabadifEndToEnd, LogsTypedByNameBecomeAdif) {
  struct Case {
    const char* what;
    const char* log_name;
    std::string log;
    const char* typed;
    const char* adif_name;  // as written, beside the log
    std::string adif;
  } cases[] = {
      {"zvklog", "RA3ABC.LOG", ZvklogLog(), "ra3abc", "RA3ABC.adi",
       Crlf(Join(AdifHeader("ZVK CONTEST", "RA3ABC.LOG"), kZvklogRecords))},
      {"another program", "dl1abc.cbr",
       Crlf({"START-OF-LOG: 3.0", "CREATED-BY: another logger 1.2", "Contest: CQ-WW-SSB",
             "CALLSIGN: DL1ABC",
             "QSO:  3795 PH 2026-12-30 0007 DL1ABC        59  0012   W1AW          59  0005   0",
             "QSO:\t21080\tRY\t2026-12-30\t1510\tDL1ABC\t599\tK1ABC\t599\tMA\t\t\t\t\t\t\t\t\t\t",
             "QSO: 28015 CW 2026-12-30 1800 DL1ABC        599 JA1XYZ        599 25    *      ",
             "END-OF-LOG:"}),
       "dl1abc.cbr", "DL1ABC.adi",
       Crlf(Join(AdifHeader("CQ-WW-SSB", "dl1abc.cbr"),
                 {"<CALL:4>W1AW <QSO_DATE:8>20261230 <TIME_ON:4>0007 <TIME_OFF:4>0007",
                  "<FREQ:5>3.795 <BAND:3>80m <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59",
                  "<NR_SENT:3>012 <NR_RCVD:3>005 <QSL_SENT:1>N <QSL_RCVD:1>N", "<EOR>",
                  "<CALL:5>K1ABC <QSO_DATE:8>20261230 <TIME_ON:4>1510 <TIME_OFF:4>1510",
                  "<FREQ:5>21.08 <BAND:3>15m <MODE:4>RTTY <RST_SENT:3>599 <RST_RCVD:3>599",
                  "<NR_SENT:3>002 <NR_RCVD:2>MA <QTH:2>MA <QSL_SENT:1>N <QSL_RCVD:1>N", "<EOR>",
                  "<CALL:6>JA1XYZ <QSO_DATE:8>20261230 <TIME_ON:4>1800 <TIME_OFF:4>1800",
                  "<FREQ:6>28.015 <BAND:3>10m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
                  "<NR_SENT:3>003 <NR_RCVD:3>025 <QSL_SENT:1>N <QSL_RCVD:1>N", "<EOR>"}))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteFile(folder / c.log_name, c.log);
    Cabadif cabadif(folder.path());
    cabadif.tmux.SendLiteral(c.typed);
    cabadif.tmux.SendKeys({"Enter"});
    const std::string base(c.adif_name, std::string_view(c.adif_name).find('.'));
    cabadif.ExpectResultAndPressAKey("3", base);
    EXPECT_EQ(cabadif.tmux.WaitForExit(), 0) << cabadif.tmux.Capture();
    ExpectTerminalRestored(cabadif.tmux);
    EXPECT_EQ(FileBytes(folder / c.adif_name), c.adif);
    std::vector<std::string> names{c.log_name, c.adif_name};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FileNames(folder.path()), names);
  }
}

// Three logs of one base name beside the summary: the picker lists the
// log first, then the others sorted, and moves by the bytes a terminal
// sends for the arrows, Home and End.
TEST(CabadifEndToEnd, PickerChoosesByTheKeysTerminalsSend) {
  const std::string up = "\x1b[A", down = "\x1b[B";
  struct Case {
    const char* what;
    std::string keys;  // bytes typed in the list before Enter
    const char* chosen;
  } cases[] = {
      {"Enter takes the log", "", "Q1OWN.LOG"},
      {"Down goes to the next", down, "Q1OWN.BAK"},
      {"Up on the first goes to the last", up, "Q1OWN.CBR"},
      {"Down on the last goes to the first", down + down + down, "Q1OWN.LOG"},
      {"End as tmux sends it, then Up", "\x1b[4~" + up, "Q1OWN.BAK"},
      {"End and Home as xterm sends them", "\x1b[F\x1b[H", "Q1OWN.LOG"},
      {"End as SS3, Home as tmux sends it, Down", "\x1bOF\x1b[1~" + down, "Q1OWN.BAK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    // Each file has a QSO of its own, so the ADIF tells which one was read.
    for (const char* name : {"Q1OWN.LOG", "Q1OWN.BAK", "Q1OWN.CBR"})
      WriteFile(folder / name,
                Crlf({"QSO: 14000 CW 2026-12-30 1402 Q1OWN        599 001      Q2ABC        599 002      "
                      " 2      "}) +
                    "CONTEST: " + std::string(name) + "\r\n");
    WriteFile(folder / "Q1OWN.SUM", Crlf(testing::NewUserSummaryHeader()));
    Cabadif cabadif(folder.path());
    cabadif.tmux.SendLiteral("q1own");
    cabadif.tmux.SendKeys({"Enter"});
    cabadif.Expect(" Q1OWN.CBR");
    EXPECT_EQ(cabadif.tmux.Capture().find("Q1OWN.SUM"), std::string::npos) << cabadif.tmux.Capture();
    if (!c.keys.empty()) cabadif.tmux.SendLiteral(c.keys);
    cabadif.tmux.SendKeys({"Enter"});
    cabadif.ExpectResultAndPressAKey("1", "Q1OWN");
    EXPECT_EQ(cabadif.tmux.WaitForExit(), 0) << cabadif.tmux.Capture();
    const std::string adif = FileBytes(folder / "Q1OWN.adi");
    EXPECT_NE(adif.find("Sourse :\"" + std::string(c.chosen) + "\""), std::string::npos) << adif;
    EXPECT_NE(adif.find("Contest: " + std::string(c.chosen)), std::string::npos) << adif;
  }
}

// The files zvklog leaves after a second start: the log, its backup with
// the QSOs of the first run only, the summary and the notes. Typed by the
// call, Enter and Enter convert the log with every QSO.
TEST(CabadifEndToEnd, LogAndItsBackupEnterEnterConvertsTheLog) {
  TempFolder folder;
  WriteFile(folder / "RA3ABC.LOG", ZvklogLog());
  WriteFile(folder / "RA3ABC.BAK", Crlf(Join(Join(testing::kNewUserHeader, {kZvklogQsos[0]}), {"END-OF-LOG:"})));
  WriteFile(folder / "RA3ABC.SUM", Crlf(testing::NewUserSummaryHeader()));
  WriteFile(folder / "RA3ABC.NOT", Crlf({"1403 QSB on 20 m"}));
  Cabadif cabadif(folder.path());
  cabadif.tmux.SendLiteral("ra3abc");
  cabadif.tmux.SendKeys({"Enter"});
  cabadif.Expect(" RA3ABC.BAK");
  const std::string picker = cabadif.tmux.Capture();
  EXPECT_LT(picker.find(" RA3ABC.LOG"), picker.find(" RA3ABC.BAK")) << picker;
  EXPECT_EQ(picker.find("RA3ABC.SUM"), std::string::npos) << picker;
  EXPECT_EQ(picker.find("RA3ABC.NOT"), std::string::npos) << picker;
  cabadif.tmux.SendKeys({"Enter"});
  cabadif.ExpectResultAndPressAKey("3", "RA3ABC");
  EXPECT_EQ(cabadif.tmux.WaitForExit(), 0) << cabadif.tmux.Capture();
  EXPECT_EQ(FileBytes(folder / "RA3ABC.adi"), Crlf(Join(AdifHeader("ZVK CONTEST", "RA3ABC.LOG"), kZvklogRecords)));
}

// An ADIF file of the base name in another case: asked about, and written
// over only on Y, never beside it under a second name.
TEST(CabadifEndToEnd, ExistingAdifInAnotherCaseIsAskedAboutAndWrittenOver) {
  struct Case {
    const char* answer;
    bool written_over;
  } cases[] = {{"n", false}, {"y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TempFolder folder;
    WriteFile(folder / "RA3ABC.LOG", ZvklogLog());
    const std::string old_adif = "an older export\r\n";
    WriteFile(folder / "ra3abc.ADI", old_adif);
    Cabadif cabadif(folder.path());
    // With its extension, as another way of naming the log.
    cabadif.tmux.SendLiteral("RA3ABC.LOG");
    cabadif.tmux.SendKeys({"Enter"});
    cabadif.Expect("File 'RA3ABC.ADI'");
    cabadif.Expect("is already exist.");
    cabadif.Expect("OverWrite (Y/N)?");
    cabadif.tmux.SendLiteral(c.answer);
    if (c.written_over) cabadif.ExpectResultAndPressAKey("3", "RA3ABC");
    EXPECT_EQ(cabadif.tmux.WaitForExit(), 0) << cabadif.tmux.Capture();
    ExpectTerminalRestored(cabadif.tmux);
    EXPECT_EQ(FileNames(folder.path()), (std::vector<std::string>{"RA3ABC.LOG", "ra3abc.ADI"}));
    if (c.written_over)
      EXPECT_EQ(FileBytes(folder / "ra3abc.ADI"),
                Crlf(Join(AdifHeader("ZVK CONTEST", "RA3ABC.LOG"), kZvklogRecords)));
    else
      EXPECT_EQ(FileBytes(folder / "ra3abc.ADI"), old_adif);
  }
}

// Ends with exit code 0 and converts nothing: a name with no log (shown
// for a second), Alt+X in the name field.
TEST(CabadifEndToEnd, EndsNormallyWithoutConverting) {
  struct Case {
    const char* what;
    const char* typed;
    const char* shown_typed;  // as the name field shows it
    const char* key;
    const char* shown_after_key;  // nullptr: nothing to wait for
  } cases[] = {
      {"no such log", "ua1abc/p", "UA1ABC/P", "Enter", "UA1ABC-P log is not found"},
      {"Alt+X in the name field", "ra3abc", "RA3ABC", "M-x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    WriteFile(folder / "RA3ABC.LOG", ZvklogLog());
    Cabadif cabadif(folder.path());
    cabadif.tmux.SendLiteral(c.typed);
    cabadif.Expect("FileName: " + std::string(c.shown_typed));
    cabadif.tmux.SendKeys({c.key});
    if (c.shown_after_key) cabadif.Expect(c.shown_after_key);
    EXPECT_EQ(cabadif.tmux.WaitForExit(), 0);
    ExpectTerminalRestored(cabadif.tmux);
    EXPECT_EQ(FileNames(folder.path()), std::vector<std::string>{"RA3ABC.LOG"});
  }
}

// A folder where the ADIF file should be: the error report goes to stderr
// once the terminal is restored, and the exit code is not 0.
TEST(CabadifEndToEnd, OutputBlockedByAFolderIsReportedOnStderr) {
  TempFolder folder;
  WriteFile(folder / "RA3ABC.LOG", ZvklogLog());
  std::filesystem::create_directory(folder / "RA3ABC.adi");
  TempFolder report;
  Cabadif cabadif(folder.path(), " 2>'" + (report / "stderr").string() + "'");
  cabadif.tmux.SendLiteral("RA3ABC");
  cabadif.tmux.SendKeys({"Enter"});
  auto code = cabadif.tmux.WaitForExit();
  ASSERT_TRUE(code.has_value()) << cabadif.tmux.Capture();
  EXPECT_NE(*code, 0);
  ExpectTerminalRestored(cabadif.tmux);
  EXPECT_EQ(FileBytes(report / "stderr"), "cabadif: cannot create RA3ABC.adi: Is a directory\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder / "RA3ABC.adi"));
}

// Quotes a text for the shell.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The command line of cabadif under strace, tracing (and with inject,
// tampering with) only the system calls that touch the given files.
std::string StracedCabadif(const std::filesystem::path& folder, const std::vector<std::string>& files,
                           const std::string& output, const std::string& inject = "") {
  std::string command = "strace -f -qq -o " + Quoted(output);
  for (const auto& file : files) {
    auto absolute = (folder / file).lexically_normal();
    if (!absolute.has_filename()) absolute = absolute.parent_path();  // the folder itself
    command += " -P " + Quoted(file) + " -P " + Quoted(absolute.string());
  }
  if (!inject.empty()) command += " -e inject=" + inject;
  return command + " " + Quoted(CABADIF_BINARY);
}

// Every system call under strace stops the program: on a busy machine a
// traced run takes much longer than a free one.
constexpr auto kTracedTimeout = 60s;

// RA3ABC.LOG converted over the RA3ABC.ADI there, with the command given;
// the exit code (137 for a kill).
std::optional<int> ConvertOverTheAdif(const std::filesystem::path& folder, const std::string& command) {
  TmuxSession tmux(folder, command);
  if (!tmux.WaitForText("FileName:", kTracedTimeout)) return std::nullopt;
  tmux.SendLiteral("RA3ABC.LOG");
  tmux.SendKeys({"Enter"});
  // Killed before the question, the program asks nothing.
  if (tmux.WaitForTextUnlessEnded("OverWrite (Y/N)?", kTracedTimeout)) tmux.SendLiteral("y");
  if (tmux.WaitForTextUnlessEnded("Output file:", kTracedTimeout)) tmux.SendKeys({"Enter"});
  return tmux.WaitForExit(kTracedTimeout);
}

// The names of the system calls in a strace output, each with how often it
// came.
std::map<std::string, int> SystemCallCounts(const std::string& trace) {
  std::map<std::string, int> counts;
  std::istringstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    // After the process id, which strace pads with spaces to five digits.
    auto name_start = line.find_first_not_of(' ', line.find(' '));
    if (name_start == std::string::npos) continue;
    std::string rest = line.substr(name_start);
    auto open = rest.find('(');
    if (open == std::string::npos || open == 0 || rest.starts_with("<...") || rest.starts_with("+++") ||
        rest.starts_with("---"))
      continue;
    ++counts[rest.substr(0, open)];
  }
  return counts;
}

// Killed before any system call that touches the ADIF file, its new file or
// the folder, cabadif leaves either the earlier ADIF file or the new one,
// each whole; never a mix of both, never neither.
TEST(CabadifEndToEnd, KilledAtEveryStepOfTheReplacementLeavesOneWholeAdif) {
  if (std::system("strace -f -qq -o /dev/null true 2>/dev/null") != 0)
    GTEST_SKIP() << "strace is missing or may not trace here";
  TempFolder folder;
  WriteFile(folder / "RA3ABC.LOG", ZvklogLog());
  std::string old_adif;
  for (int i = 1; i <= 38; ++i) old_adif += "<CALL:5>Q2OLD <NR_SENT:3>" + std::to_string(100 + i) + " <EOR>\r\n";
  WriteFile(folder / "RA3ABC.ADI", old_adif);
  TempFolder traces;

  // A run without tampering: the files it writes, and the new ADIF.
  std::string opened = (traces / "opened").string();
  ASSERT_EQ(ConvertOverTheAdif(folder.path(), "strace -f -qq -e trace=openat,rename,renameat,renameat2 -o " +
                                                  Quoted(opened) + " " + Quoted(CABADIF_BINARY)),
            0);
  const std::string new_adif = FileBytes(folder / "RA3ABC.ADI");
  ASSERT_NE(new_adif, old_adif);
  std::vector<std::string> files = {"."};
  std::istringstream opens(FileBytes(opened));
  for (std::string line; std::getline(opens, line);) {
    // Every quoted name of the line that is the ADIF file or begins with its name.
    for (auto start = line.find('"'); start != std::string::npos; start = line.find('"', start + 1)) {
      auto end = line.find('"', start + 1);
      if (end == std::string::npos) break;
      std::string name = line.substr(start + 1, end - start - 1);
      start = end;
      if (!std::filesystem::path(name).filename().string().starts_with("RA3ABC.ADI")) continue;
      if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
    }
  }
  ASSERT_GE(files.size(), 2u) << "the ADIF file was never opened: " << FileBytes(opened);

  // The same run again, traced on those files only: its steps.
  WriteFile(folder / "RA3ABC.ADI", old_adif);
  std::string steps_trace = (traces / "steps").string();
  ASSERT_EQ(ConvertOverTheAdif(folder.path(), StracedCabadif(folder.path(), files, steps_trace)), 0);
  auto steps = SystemCallCounts(FileBytes(steps_trace));

  int kills = 0, old_kept = 0, new_kept = 0;
  for (const auto& [call, count] : steps) {
    for (int n = 1; n <= count; ++n) {
      SCOPED_TRACE(call + " #" + std::to_string(n));
      for (const auto& name : FileNames(folder.path()))
        if (name != "RA3ABC.LOG") std::filesystem::remove(folder / name);
      WriteFile(folder / "RA3ABC.ADI", old_adif);
      auto code = ConvertOverTheAdif(
          folder.path(), StracedCabadif(folder.path(), files, "/dev/null",
                                        call + ":signal=KILL:when=" + std::to_string(n)));
      ASSERT_TRUE(code.has_value());
      if (*code == 137) ++kills;
      std::string adif = FileBytes(folder / "RA3ABC.ADI");
      EXPECT_TRUE(adif == old_adif || adif == new_adif) << adif;
      old_kept += adif == old_adif;
      new_kept += adif == new_adif;
    }
  }
  EXPECT_GT(kills, 0);
  EXPECT_GT(old_kept, 0);
  EXPECT_GT(new_kept, 0);
}

}  // namespace
}  // namespace zvk::e2e
