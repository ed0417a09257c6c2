// The message editor of the real zvklog in tmux: a message typed with Alt+T
// is in "Texts.lst" and back in the editor at the next start; a file in
// UTF-8 stays UTF-8.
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

// A Texts.lst written in UTF-8 by a Linux editor, Cyrillic and lower case:
// the editor shows the letters, takes a Cyrillic letter typed, and the file
// is UTF-8 again afterwards.
TEST(MessagesEndToEnd, AUtf8FileIsShownAndSavedInUtf8) {
  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  folder.WriteLines("Texts.lst", {"F1:\tcq \xd0\xb6\xd1\x83\xd0\xba test", "F2:  TU"});
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  StartWithThePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"M-t"});
  ASSERT_TRUE(tmux.WaitForText(kEditorTitle)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(" F1  CQ \xd0\xb6\xd1\x83\xd0\xba TEST")) << tmux.Capture();
  tmux.SendLiteral(" \xd0\x96");  // " Ж"
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(kHelpHint)) << tmux.Capture();
  const auto lines = folder.ReadLines("Texts.lst");
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "F1:  CQ \xd0\xb6\xd1\x83\xd0\xba TEST \xd0\x96");
  EXPECT_EQ(lines[1], "F2:  TU");
  tmux.SendKeys({"M-x", "y"});
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0)) << tmux.CapturedAfterExit();
}

}  // namespace
}  // namespace zvk::e2e
