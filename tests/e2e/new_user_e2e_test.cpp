// The real zvklog in tmux, typed as a new user types: the setup in an empty
// folder, a few QSOs, quitting; and a start in a folder that cannot be
// written.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <utility>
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
using testing::kNewUserHeader;
using testing::NewUserSummaryHeader;
using testing::ScoreTable;
using testing::TempFolder;

constexpr auto kScreenTimeout = 10s;

std::string Quoted(const char* path) { return std::string("'") + path + "'"; }

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits for the text (none: types at once), then types the literal text
// and the keys by their tmux names. Keys reach the program in order; what
// matters is to wait where the program throws type-ahead away, as before
// the operating screen.
struct Answer {
  const char* wait_for;  // nullptr: no wait
  std::string literal;
  std::vector<std::string> keys;
};

void Give(TmuxSession& tmux, const Answer& a) {
  if (a.wait_for) {
    ASSERT_TRUE(tmux.WaitForText(a.wait_for, kScreenTimeout))
        << "waiting for \"" << a.wait_for << "\":\n" << tmux.Capture();
  }
  if (!a.literal.empty()) tmux.SendLiteral(a.literal);
  if (!a.keys.empty()) tmux.SendKeys(a.keys);
}

// zvklog started for the dialogs below: COM1 on its usual device, COM2 on
// the one its variable names.
std::string NewUserCommand() { return "env -u ZVKLOG_COM1 ZVKLOG_COM2=/dev/ttyUSB0 " + Quoted(ZVKLOG_BINARY); }

// The dialogs of a new user with a home-country call, on no keying port.
const std::vector<Answer> kNewUserDialogs{
    {"\"Texts.lst\" IS NOT FOUND", "", {"Enter"}},  // the messages are missing: any key
    {"\"DXCC.lst\" IS NOT FOUND", "", {"Enter"}},   // the country list too
    {"Station:", "ra3abc", {"Enter"}},
    {"RA3ABC.log is not found. OK?", "", {"Enter"}},
    {"ZVK Number:", "", {"Enter"}},
    {"Category:", "", {"Down", "Enter"}},
    {"Name:", "Ivan Petrov", {"Enter"}},
    {"E-mail:", "ra3abc@example.org", {"Enter"}},
    {"Address:", "Lenina 1", {"Enter"}},
    {nullptr, "Moscow", {"Enter", "Enter"}},
    {"RDA:", "mo-12", {"Enter"}},
    {"Logging:", "", {"Enter"}},
    // Each port with its device: the usual one, or the one its variable names.
    {"COM1  /dev/ttyS0", "", {}},
    {"LPT1  /dev/parport0", "", {}},
    {"COM2  /dev/ttyUSB0", "", {"Up", "Enter"}},  // NONE
};

// The score of the first run's two QSOs.
const std::vector<std::string> kScore = ScoreTable(
    {"14          2     0     15      1", "Total       2     0     15      1", "Total  QSOs:      2",
     "       Points:   15", "       Mults:     1", "FINAL SCORE:     15 * 1 = 15"});

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(bytes.substr(from, end - from));
  return lines;
}

// Types the QSOs (call, exchange) once the operating screen is up, then
// quits with Alt+Q and Y; the exit code.
std::optional<int> WorkAndQuit(TmuxSession& tmux,
                               const std::vector<std::pair<std::string, std::string>>& qsos) {
  Give(tmux, {"RA3ABC log:", "", {}});
  for (const auto& [call, exchange] : qsos) {
    Give(tmux, {nullptr, call, {"F12"}});
    Give(tmux, {nullptr, exchange, {"F12"}});
  }
  Give(tmux, {nullptr, "", {"M-q"}});
  Give(tmux, {"Do you really want to quit?", "y", {}});
  return tmux.WaitForExit(kScreenTimeout);
}

// The first run: the dialogs, the first serial as offered, two QSOs; on
// the restored terminal the line that names the log and its QSOs.
void RunFirstTime(const std::filesystem::path& folder) {
  TmuxSession tmux(folder, NewUserCommand());
  for (const auto& answer : kNewUserDialogs) {
    Give(tmux, answer);
    if (::testing::Test::HasFatalFailure()) return;
  }
  Give(tmux, {"Sent Nr:", "", {"Enter"}});
  auto code = WorkAndQuit(tmux, {{"q2abc", "zvk123"}, {"ra9xyz", "5"}});
  ASSERT_EQ(code, std::optional<int>(0)) << tmux.CapturedAfterExit();
  const std::string farewell = "The log " + (folder / "RA3ABC.LOG").string() + " holds 2 QSOs.";
  EXPECT_NE(tmux.CapturedAfterExit().find(farewell), std::string::npos) << tmux.CapturedAfterExit();
}

// The QSO lines of a log with the real date and time of each line in
// place; the rest of each line is what the test expects.
std::vector<std::string> QsoLinesAsLogged(const std::vector<std::string>& log_lines,
                                          const std::vector<std::string>& expected) {
  const std::regex date_time("\\d{4}-\\d{2}-\\d{2} \\d{4}");
  std::vector<std::string> qsos;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string line = expected[i];
    const std::size_t at = kNewUserHeader.size() + i;
    if (at < log_lines.size() && log_lines[at].size() >= 29) {
      std::string when = log_lines[at].substr(14, 15);
      EXPECT_TRUE(std::regex_match(when, date_time)) << log_lines[at];
      line.replace(14, 15, when);
    }
    qsos.push_back(line);
  }
  return qsos;
}

// Own call RA3ABC: a member for 10 points and a new multiplier, a station
// of another call area for 5 (date and time stand for the real ones).
const std::vector<std::string> kFirstQsos{
    "QSO: 14000 CW yyyy-mm-dd hhmm RA3ABC       599 001      Q2ABC        599 ZVK-123   10  123 ",
    "QSO: 14000 CW yyyy-mm-dd hhmm RA3ABC       599 002      RA9XYZ       599 005        5      ",
};

TEST(NewUserEndToEnd, SetsUpLogsTwoQsosAndQuits) {
  TempFolder folder;
  RunFirstTime(folder.path());
  if (HasFatalFailure()) return;

  const std::string log = FileBytes(folder / "RA3ABC.LOG");
  auto qsos = QsoLinesAsLogged(Lines(log), kFirstQsos);
  EXPECT_EQ(log, Crlf(Join(Join(Join(kNewUserHeader, qsos), {"END-OF-LOG:"}), kScore)));
  EXPECT_EQ(FileBytes(folder / "RA3ABC.SUM"), Crlf(Join(NewUserSummaryHeader(), kScore)));
  EXPECT_EQ(FileBytes(folder / "ZVK-TEST.ini"), Crlf({"RA3ABC", "41172", "003", "T1914025120"}));
}

// Started again: Ctrl+Enter (Ctrl+J in a terminal) in the Station dialog
// takes the previous setup; the old log becomes the backup, the new one
// holds the same QSOs and goes on with the next serial number.
TEST(NewUserEndToEnd, StartingAgainGoesOnWithTheSameLog) {
  TempFolder folder;
  RunFirstTime(folder.path());
  if (HasFatalFailure()) return;
  const std::string first_log = FileBytes(folder / "RA3ABC.LOG");

  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  Give(tmux, {"\"Texts.lst\" IS NOT FOUND", "", {"Enter"}});
  Give(tmux, {"\"DXCC.lst\" IS NOT FOUND", "", {"Enter"}});
  Give(tmux, {"CTRL+ENTER for previous setup", "", {"C-j"}});
  auto code = WorkAndQuit(tmux, {{"q3mem", "zvk7"}});
  ASSERT_EQ(code, std::optional<int>(0)) << tmux.CapturedAfterExit();

  EXPECT_EQ(FileBytes(folder / "RA3ABC.BAK"), first_log);
  const std::string log = FileBytes(folder / "RA3ABC.LOG");
  auto expected_qsos = kFirstQsos;
  expected_qsos.push_back(
      "QSO: 14000 CW yyyy-mm-dd hhmm RA3ABC       599 003      Q3MEM        599 ZVK-7     10    7 ");
  auto qsos = QsoLinesAsLogged(Lines(log), expected_qsos);
  const auto score = ScoreTable(
      {"14          3     0     25      2", "Total       3     0     25      2", "Total  QSOs:      3",
       "       Points:   25", "       Mults:     2", "FINAL SCORE:     25 * 2 = 50"});
  EXPECT_EQ(log, Crlf(Join(Join(Join(kNewUserHeader, qsos), {"END-OF-LOG:"}), score)));
  EXPECT_EQ(FileBytes(folder / "RA3ABC.SUM"), Crlf(Join(NewUserSummaryHeader(), score)));
}

// A folder that refuses every write, root included: the dialogs run, then
// the log cannot be created; the report names it and the reason, and the
// exit code is the error number.
TEST(NewUserEndToEnd, ReadOnlyFolderIsReportedWithTheErrorNumber) {
  TempFolder folder;
  const std::string path = folder.path().string();
  if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no folder can be made unwritable here (chattr +i failed; as root a "
                    "mode-0555 folder is still writable)";
  struct Unlock {
    std::string path;
    ~Unlock() { std::system(("chattr -i '" + path + "'").c_str()); }
  } unlock{path};

  TmuxSession tmux(folder.path(), NewUserCommand());
  for (const auto& answer : kNewUserDialogs) {
    Give(tmux, answer);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(EPERM));
  EXPECT_NE(tmux.CapturedAfterExit().find(
                "zvklog: cannot create RA3ABC.LOG: Operation not permitted"),
            std::string::npos)
      << tmux.CapturedAfterExit();
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace zvk::e2e
