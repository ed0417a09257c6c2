// The real zvklog started a second time in a station folder where it is
// already logging: the second start must say so in one line and end with a
// non-zero code, touching nothing, while the first logs on undisturbed.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using testing::TempFolder;

std::map<std::string, std::string> FolderContents(const TempFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& name : folder.FileNames()) files[name] = folder.Read(name);
  return files;
}

// The lines the pane shows, blank ones left out.
std::vector<std::string> ShownLines(const std::string& pane) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < pane.size()) {
    std::size_t end = pane.find('\n', start);
    if (end == std::string::npos) end = pane.size();
    std::string line = pane.substr(start, end - start);
    if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(SecondStart, IsRefusedWhileTheFirstGoesOnLogging) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  TmuxSession first(folder.path(), Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(first);
  if (HasFatalFailure()) return;
  WaitForOperatingScreen(first);
  if (HasFatalFailure()) return;
  first.SendKeys(KeysOfQsos(1, 1));
  ASSERT_EQ(WaitForQsos(folder, 2).size(), 2u) << first.Capture();
  const auto before = FolderContents(folder);

  TmuxSession second(folder.path(), Quoted(ZVKLOG_BINARY));
  const std::optional<int> code = second.WaitForExit(kScreenTimeout);
  ASSERT_TRUE(code) << "the second start still runs:\n" << second.Capture();
  EXPECT_NE(*code, 0);
  EXPECT_EQ(ShownLines(second.CapturedAfterExit()),
            std::vector<std::string>{"zvklog: cannot start: another zvklog is running in this folder"});
  EXPECT_EQ(second.SttyAfter(), second.SttyBefore());
  EXPECT_EQ(FolderContents(folder), before);

  // The first run logs on and ends as ever, every QSO in its log.
  first.SendKeys(KeysOfQsos(2, 2));
  EXPECT_EQ(CallsIn(WaitForQsos(folder, 3)), ExpectedCalls(2)) << first.Capture();
  first.SendKeys({"M-q", "y"});
  EXPECT_EQ(first.WaitForExit(kScreenTimeout), 0);
  const LogContents log = ReadLog(folder, "RA3ABC.LOG");
  EXPECT_EQ(CallsIn(log.qsos), ExpectedCalls(2));
}

}  // namespace
}  // namespace zvk::e2e
