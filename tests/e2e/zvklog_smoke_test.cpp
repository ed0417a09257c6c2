// The real binaries in a real terminal (tmux).
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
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
  // Each press shows its notice from column 15, and nothing of a longer
  // notice before it stays up to column 49.
  for (const std::string notice :
       {" Next key: Shift  (Ctrl+F: Ctrl) ", " Next key: Ctrl  (Ctrl+F: Alt) ", " Next key: Alt  (Ctrl+F: none) "}) {
    tmux.SendKeys({"C-f"});
    const std::string text = notice.substr(0, notice.size() - 1);  // a pane's line ends at its last non-blank
    ASSERT_TRUE(tmux.WaitForText(text)) << tmux.Capture();
    std::string top_row = tmux.Capture();
    top_row.resize(top_row.find('\n'));
    EXPECT_EQ(top_row.find(text), 14u) << top_row;
    top_row.resize(49, ' ');
    EXPECT_EQ(top_row.substr(14), notice + std::string(35 - notice.size(), ' '));
  }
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

TEST(ZvklogInTmux, SmallTerminalShowsAMessageAndTakesNoKeyUntilResized) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), Quoted(ZVKLOG_BINARY), 60, 20);
  ASSERT_TRUE(tmux.WaitForText("needs a terminal of at least 80 x 25"));
  // Keys typed unseen are dropped: the first screen's message, which any
  // key passes, is still up after the resize.
  tmux.SendKeys({"Enter", "x"});
  std::this_thread::sleep_for(milliseconds(200));
  tmux.Resize(80, 25);
  ASSERT_TRUE(tmux.WaitForFullScreen());
  EXPECT_TRUE(tmux.WaitForTextGone("needs a terminal")) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForText(kMissingTextsText)) << tmux.Capture();
  for (const char* later : {kMissingDxccText, kStationDialogText})
    EXPECT_EQ(tmux.Capture().find(later), std::string::npos) << tmux.Capture();
  tmux.SendKeys({"M-x"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  ExpectTerminalRestored(tmux);
}

TEST(ZvklogInTmux, RefusesATerminalThatCannotPlaceTheCursor) {
  testing::TempFolder folder;
  TmuxSession tmux(folder.path(), std::string("env TERM=dumb ") + Quoted(ZVKLOG_BINARY));
  EXPECT_EQ(tmux.WaitForExit(), 1);
  EXPECT_NE(tmux.Capture().find("zvklog: cannot show the screen on the terminal type \"dumb\""), std::string::npos)
      << tmux.Capture();
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{}) << "nothing was done blind";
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
