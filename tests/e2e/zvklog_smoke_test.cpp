// The real binaries in a real terminal (tmux).
#include <signal.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using std::chrono::milliseconds;

// Texts of zvklog's first screens: the welcome banner, the messages of the
// missing message texts and country list that an empty folder brings, and
// the Station dialog.
constexpr const char* kBannerText = "GOOD LUCK IN THE CONTEST!";
constexpr const char* kMissingTextsText = "\"Texts.lst\" IS NOT FOUND";
constexpr const char* kMissingDxccText = "\"DXCC.lst\" IS NOT FOUND";
constexpr const char* kStationDialogText = "Station:";

std::string Quoted(const char* path) { return std::string("'") + path + "'"; }

// The pane is back to how the shell had it: same modes, normal screen.
void ExpectTerminalRestored(TmuxSession& tmux) {
  EXPECT_FALSE(tmux.SttyBefore().empty());
  EXPECT_EQ(tmux.SttyAfter(), tmux.SttyBefore());
  EXPECT_TRUE(tmux.WaitForPaneFormat("#{alternate_on}", "0")) << "the normal screen is back";
  EXPECT_TRUE(tmux.WaitForPaneFormat("#{cursor_flag}", "1")) << "the cursor shows";
}

TEST(ZvklogInTmux, StartsQuietlyIgnoresCtrlCAndCtrlSAndEndsWithAltX) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  ASSERT_TRUE(tmux.WaitForFullScreen());
  ASSERT_TRUE(tmux.WaitForText(kBannerText));
  ASSERT_TRUE(tmux.WaitForText(kMissingTextsText));
  const std::string first = tmux.Capture();
  EXPECT_EQ(first.find("zvklog:"), std::string::npos) << first;
  EXPECT_EQ(first.find("needs a terminal"), std::string::npos) << first;

  // Any key goes on past the messages, Ctrl+C too: it must not end the program.
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForText(kMissingDxccText));
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(tmux.WaitForText(kStationDialogText));
  EXPECT_EQ(tmux.WaitForExit(milliseconds(300)), std::nullopt) << "Ctrl+C ended it";
  const std::string dialog = tmux.Capture();
  tmux.SendKeys({"C-c", "C-s"});
  EXPECT_EQ(tmux.WaitForExit(milliseconds(500)), std::nullopt) << "Ctrl+C or Ctrl+S ended it";
  EXPECT_EQ(tmux.Capture(), dialog);

  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

TEST(ZvklogInTmux, CtrlFLatchIsShownOnTheTopRowUntilTheNextKey) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
  ASSERT_TRUE(tmux.WaitForFullScreen());
  tmux.SendKeys({"C-f"});
  ASSERT_TRUE(tmux.WaitForText("Next key: Shift"));
  tmux.SendKeys({"C-f"});
  ASSERT_TRUE(tmux.WaitForText("Next key: Ctrl"));
  const std::string top_row = tmux.Capture().substr(0, 80);
  EXPECT_NE(top_row.find("Next key: Ctrl"), std::string::npos) << top_row;
  EXPECT_EQ(top_row.find(" Next key"), 14u) << "the notice starts in column 15";
  tmux.SendKeys({"Escape"});
  EXPECT_TRUE(tmux.WaitForTextGone("Next key")) << tmux.Capture();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

TEST(ZvklogInTmux, EndingSignalsRestoreTheTerminal) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
    testing::TempFolder folder;
    TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY));
    ASSERT_TRUE(tmux.WaitForFullScreen());
    const int pid = tmux.ProcessId();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, signal_number), 0);
    EXPECT_EQ(tmux.WaitForExit(), 128 + signal_number) << strsignal(signal_number);
    ExpectTerminalRestored(tmux);
  }
}

TEST(ZvklogInTmux, SmallTerminalShowsAMessageUntilResized) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY), 60, 20);
  ASSERT_TRUE(tmux.WaitForText("needs a terminal of at least 80 x 25"));
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForFullScreen());
  EXPECT_TRUE(tmux.WaitForTextGone("needs a terminal")) << tmux.Capture();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

TEST(CabadifInTmux, AltXEndsItAndRestoresTheTerminal) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(CABADIF_BINARY));
  ASSERT_TRUE(tmux.WaitForFullScreen());
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

}  // namespace
}  // namespace zvk::e2e
