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
  if (a.wait_for)
    ASSERT_TRUE(tmux.WaitForText(a.wait_for, kScreenTimeout))
        << "waiting for \"" << a.wait_for << "\":\n" << tmux.Capture();
  if (!a.literal.empty()) tmux.SendLiteral(a.literal);
  if (!a.keys.empty()) tmux.SendKeys(a.keys);
}

// The dialogs of a new user with a home-country call, on no keying port.
const std::vector<Answer> kNewUserDialogs{
    {"IS NOT FOUND", "", {"Enter"}},  // DXCC.lst is missing: any key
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
    {"CW port:", "", {"Up", "Enter"}},  // NONE
};

// Two QSOs on 14 MHz CW: a member for 10 points and a new multiplier, a
// station of another call area for 5.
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

TEST(NewUserEndToEnd, SetsUpLogsTwoQsosAndQuits) {
  TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  for (const auto& answer : kNewUserDialogs) {
    Give(tmux, answer);
    if (HasFatalFailure()) return;
  }
  Give(tmux, {"Sent Nr:", "", {"Enter"}});
  Give(tmux, {"RA3ABC log:", "q2abc", {"F12"}});
  Give(tmux, {nullptr, "zvk123", {"F12"}});
  Give(tmux, {"Q2ABC", "ra9xyz", {"F12"}});
  Give(tmux, {nullptr, "5", {"F12"}});
  Give(tmux, {"RA9XYZ", "", {"M-q"}});
  Give(tmux, {"Do you really want to quit?", "y", {}});
  ASSERT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0)) << tmux.CapturedAfterExit();

  // The QSO lines carry the real date and time: take them from the file,
  // and check the rest byte for byte.
  const std::string log = FileBytes(folder / "RA3ABC.LOG");
  auto lines = Lines(log);
  ASSERT_EQ(lines.size(), kNewUserHeader.size() + 2 + 1 + kScore.size()) << log;
  const std::regex date_time("\\d{4}-\\d{2}-\\d{2} \\d{4}");
  std::vector<std::string> qsos;
  for (const auto& [i, rest] :
       {std::pair{0, std::string("      Q2ABC        599 ZVK-123   10  123 ")},
        std::pair{1, std::string("      RA9XYZ       599 005        5      ")}}) {
    const std::string& line = lines[kNewUserHeader.size() + static_cast<std::size_t>(i)];
    ASSERT_GE(line.size(), 29u) << line;
    EXPECT_TRUE(std::regex_match(line.substr(14, 15), date_time)) << line;
    qsos.push_back("QSO: 14000 CW " + line.substr(14, 15) + " RA3ABC       599 00" +
                   std::to_string(i + 1) + rest);
  }
  EXPECT_EQ(log, Crlf(Join(Join(Join(kNewUserHeader, qsos), {"END-OF-LOG:"}), kScore)));

  EXPECT_EQ(FileBytes(folder / "RA3ABC.SUM"), Crlf(Join(NewUserSummaryHeader(), kScore)));
  EXPECT_EQ(FileBytes(folder / "ZVK-TEST.ini"), Crlf({"RA3ABC", "41172", "003", "T1914025100"}));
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

  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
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
