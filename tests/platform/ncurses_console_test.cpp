/*
 * Runs the console against a pseudo-terminal and judges it by the bytes that reach the other end.
 * A test draws into a TextScreen, hands it to Present and searches the output. Each call of Output
 * takes what has arrived since the previous one, so a call whose result is ignored clears the way
 * for the next check.
 */
#include "platform/term/ncurses_console.h"

#include <gtest/gtest.h>

#include "platform/pseudo_terminal.h"
#include "platform/term/no_terminal.h"
#include "screen/helpers.h"

namespace zvk::platform::term {
namespace {

TEST(NcursesConsole, SendsCodePage866AsUtf8) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  NcursesConsole console(terminal.out(), terminal.in(), "zvklog", "tmux-256color");
  // Drops what the constructor sent, so that the search below sees only the output of Present.
  terminal.Output();
  screen::TextScreen model;
  model.GotoXY(3, 4);
  // The last two bytes, 24 and 27, are control codes to a terminal; sent untranslated, 27 would
  // begin an escape sequence instead of showing an arrow.
  model.Write("\xc9\xcd\xb8 \x86\xa6 \x18\x1b");  // ╔═╕ Жж ↑←
  console.Present(model);
  const std::string sent = terminal.Output();
  for (const char* glyph : {"╔═╕", "Жж", "↑", "←"}) EXPECT_NE(sent.find(glyph), std::string::npos) << glyph;
  model.Write("x");
  console.Present(model);
  const std::string one_cell = terminal.Output();
  EXPECT_NE(one_cell.find('x'), std::string::npos);
  EXPECT_EQ(one_cell.find("Жж"), std::string::npos) << "unchanged cells are not sent again";
  console.Present(model);
  EXPECT_EQ(terminal.Output(), "") << "nothing changed, nothing sent";
  console.Close();
}

TEST(NcursesConsole, RefusesTerminalsItCannotShowTheScreenOn) {
  // The first type is known but has no way to position the cursor; the second has no terminfo
  // entry. Both must already fail in the constructor.
  for (const char* type : {"dumb", "no-such-terminal"}) {
    PseudoTerminal terminal(80, 25);
    ASSERT_TRUE(terminal.ok());
    EXPECT_THROW(NcursesConsole(terminal.out(), terminal.in(), "zvklog", type), NoTerminal) << type;
  }
}

TEST(NcursesConsole, TooSmallTerminalShowsAMessageInsteadOfTheScreen) {
  PseudoTerminal terminal(60, 20);
  ASSERT_TRUE(terminal.ok());
  NcursesConsole console(terminal.out(), terminal.in(), "zvklog", "tmux-256color");
  // The message is there before any Present. A later Present is still accepted, but draws nothing
  // of the model.
  EXPECT_NE(terminal.Output().find("zvklog needs a terminal of at least 80 x 25"), std::string::npos);
  screen::TextScreen model;
  model.Write("hidden");
  console.Present(model);
  EXPECT_EQ(terminal.Output().find("hidden"), std::string::npos);
  console.Close();
}

TEST(NcursesConsole, NoticeCoversTopRowAndGoesAwayLeavingTheScreen) {
  PseudoTerminal terminal(80, 25);
  ASSERT_TRUE(terminal.ok());
  NcursesConsole console(terminal.out(), terminal.in(), "zvklog", "tmux-256color");
  screen::TextScreen model;
  model.GotoXY(20, 1);
  model.Write("QRM");
  console.Present(model);
  terminal.Output();
  console.ShowNotice(" Next key: Alt ");
  EXPECT_NE(terminal.Output().find("Next key: Alt"), std::string::npos);
  model.GotoXY(20, 1);
  model.Write("QSB");  // under the notice: not drawn while it is shown
  console.Present(model);
  EXPECT_EQ(terminal.Output().find("QSB"), std::string::npos);
  console.ShowNotice("");
  // No Present comes between removing the notice and this check, so ShowNotice itself must redraw
  // the row, and with the text presented while it was covered, not the older QRM.
  EXPECT_NE(terminal.Output().find("QSB"), std::string::npos);
  console.Close();
}

}  // namespace
}  // namespace zvk::platform::term
