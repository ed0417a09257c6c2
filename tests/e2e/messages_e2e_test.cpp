// The message editor of the real zvklog in tmux: a message typed with Alt+T
// is in "Texts.lst" and back in the editor at the next start.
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

constexpr const char* kEditorTitle = "PgDwn";
constexpr const char* kHelpHint = "Alt+H = Help";

TEST(MessagesEndToEnd, AMessageOfTwentyFiveCharactersSurvivesSavingAndTheNextStart) {
  const std::string message = "CQ TEST RA3ABC RA3ABC TES";  // 25 characters
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  {
    TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
    StartWithThePreviousSetup(tmux);
    if (HasFatalFailure()) return;
    tmux.SendKeys({"M-t"});
    ASSERT_TRUE(tmux.WaitForText(kEditorTitle)) << tmux.Capture();
    // F4 is empty; what is typed past 25 characters is refused.
    tmux.SendKeys({"Down", "Down", "Down"});
    tmux.SendLiteral("cq test ra3abc ra3abc test 73");
    tmux.SendKeys({"Enter"});
    ASSERT_TRUE(tmux.WaitForText(kHelpHint)) << tmux.Capture();
    auto lines = folder.ReadLines("Texts.lst");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[3], "F4:  " + message);
    tmux.SendKeys({"M-q", "y"});
    ASSERT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0)) << tmux.CapturedAfterExit();
  }
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"M-t"});
  ASSERT_TRUE(tmux.WaitForText(kEditorTitle)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(" F4  " + message)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText(kHelpHint)) << tmux.Capture();
  tmux.SendKeys({"M-x", "y"});
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0)) << tmux.CapturedAfterExit();
}

}  // namespace
}  // namespace zvk::e2e
