/*
 * Checks how ShownScreen finds what to send to the terminal. It remembers the cells it has handed
 * out, and Update compares the model with them, returns the differing runs and takes them as
 * shown. Forget drops that memory for some cells or for the whole screen, so the next Update sends
 * them again.
 */
#include "platform/term/shown_screen.h"

#include <gtest/gtest.h>

namespace zvk::platform::term {
namespace {

TEST(ShownScreen, FirstPresentSendsEveryRowWhole) {
  ShownScreen shown;
  screen::TextScreen model;
  auto runs = shown.Update(model);
  ASSERT_EQ(runs.size(), 25u);
  EXPECT_EQ(runs[0], (CellRun{1, 1, 80}));
  EXPECT_EQ(runs[24], (CellRun{25, 1, 80}));
  EXPECT_TRUE(shown.Update(model).empty());
}

TEST(ShownScreen, OnlyChangedCellsAreSent) {
  struct Case {
    const char* what;
    void (*change)(screen::TextScreen&);
    // A run is row, first column, last column, both ends included, while At and GotoXY take the
    // column first: At(10, 5) gives {5, 10, 10}.
    std::vector<CellRun> runs;
  } cases[] = {
      {"one character", [](screen::TextScreen& s) { s.At(10, 5).ch = 'x'; }, {{5, 10, 10}}},
      {"a colour only", [](screen::TextScreen& s) { s.At(80, 25).attr = 0x1F; }, {{25, 80, 80}}},
      {"two runs on a row",
       [](screen::TextScreen& s) {
         s.GotoXY(3, 2);
         s.Write("ab");
         s.GotoXY(7, 2);
         s.Write("c");
       },
       {{2, 3, 4}, {2, 7, 7}}},
      {"the same text written again", [](screen::TextScreen& s) { s.Write(" "); }, {}},
      {"blink bit is not shown", [](screen::TextScreen& s) { s.At(1, 1).attr |= 0x80; }, {}},
      {"a cursor move", [](screen::TextScreen& s) { s.GotoXY(40, 12); }, {}},
  };
  for (const auto& c : cases) {
    ShownScreen shown;
    screen::TextScreen model;
    // Takes in the blank screen first; without this the next Update would return all 25 rows.
    shown.Update(model);
    c.change(model);
    EXPECT_EQ(shown.Update(model), c.runs) << c.what;
  }
}

TEST(ShownScreen, ForgottenCellsAreSentAgain) {
  ShownScreen shown;
  screen::TextScreen model;
  shown.Update(model);
  shown.Forget(1, 15, 49);
  EXPECT_EQ(shown.Update(model), (std::vector<CellRun>{{1, 15, 49}}));
  shown.Forget();
  EXPECT_EQ(shown.Update(model).size(), 25u);
}

}  // namespace
}  // namespace zvk::platform::term
