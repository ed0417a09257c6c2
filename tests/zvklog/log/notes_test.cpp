/*
 * Plays keys into the note dialog and checks the notes file, the screen and the error report that
 * result. Keys are queued on the Harness before Run, because WriteNote takes them while it runs.
 * The file name comes from OwnCall, so a test that looks for the file sets that field first.
 */
#include "zvklog/log/notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>
#include <vector>

#include "screen/helpers.h"
#include "log_test_support.h"
#include "support/harness.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::Steps;

// The call is padded to 11 characters, so an empty one leaves blanks and UA9ABCDEFGH touches the
// note. In the fourth row the cursor stands before c after Left, Backspace removes b, X makes aXc,
// and End with d makes aXcd. An empty note writes nothing, even after Enter.
TEST(WriteNote, AppendsTheTakenNoteWithTimeAndCall) {
  struct Case {
    Steps keys;
    const char* call;
    const char* line;  // nullptr: no note written
  } cases[] = {
      {{"QRM on 14025", Key::Enter}, "Q2ABC", "12:34 Q2ABC      QRM on 14025"},
      {{"no call", Key::Enter}, "", "12:34            no call"},
      {{"x", Key::CtrlEnter}, "UA9ABCDEFGH", "12:34 UA9ABCDEFGHx"},
      {{"abc", Key::Left, Key::Backspace, "X", Key::End, "d", Key::Enter}, "Q2ABC",
       "12:34 Q2ABC      aXcd"},
      {{"abc", Key::Home, Key::Del, Key::Right, Key::Right, Key::Right, "!", Key::Enter}, "Q2ABC",
       "12:34 Q2ABC      bc!"},
      {{"a", Key::F1, Key::Up, "\x1f", "b", Key::Enter}, "Q2ABC", "12:34 Q2ABC      ab"},
      {{"\xe0\xf1", Key::Enter}, "Q2ABC", "12:34 Q2ABC      \xe0\xf1"},
      {{"\xf2", Key::Enter}, "Q2ABC", nullptr},  // above the note's characters: nothing typed
      {{"text", Key::Esc}, "Q2ABC", nullptr},
      {{"text", Key::AltR}, "Q2ABC", nullptr},
      {{"text", Key::AltX}, "Q2ABC", nullptr},
      {{Key::Enter}, "Q2ABC", nullptr},
      {{"ab", Key::Backspace, Key::Backspace, Key::Enter}, "Q2ABC", nullptr},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.keys);
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.entry.CallField = c.call;
      WriteNote(st, "12", "34");
    });
    SCOPED_TRACE(c.line ? c.line : "(none)");
    // Each script ends with a key that closes the dialog, so WriteNote must return without asking
    // for more.
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_FALSE(result.ended);
    if (c.line) {
      EXPECT_EQ(h.folder.Read("Q1OWN.NOT"), std::string(c.line) + "\r\n");
    } else {
      EXPECT_FALSE(h.folder.Exists("Q1OWN.NOT"));
    }
  }
}

TEST(WriteNote, TheNoteHoldsAtMost48Characters) {
  Harness h;
  // The field keeps 48 of the 50 characters. Typing ab at the front of the full field pushes two
  // off its end, which leaves 46.
  h.Type(std::string(50, 'n')).Press(Key::Home).Type("ab").Press(Key::Enter);
  h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    WriteNote(st, "09", "05");
  });
  EXPECT_EQ(h.folder.Read("Q1OWN.NOT"), "09:05            ab" + std::string(46, 'n') + "\r\n");
}

TEST(WriteNote, NotesAreAppendedToTheFile) {
  Harness h;
  h.folder.WriteLines("Q1OWN-P.NOT", {"08:00 Q9OLD      old"});
  // Both notes are queued at once: the first Enter ends the first call, and the second call takes
  // the keys that remain.
  h.Type("first").Press(Key::Enter).Type("second").Press(Key::Enter);
  h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN/P";
    st.entry.CallField = "Q2ABC";
    WriteNote(st, "12", "34");
    st.entry.CallField = "Q3DEF";
    WriteNote(st, "12", "35");
  });
  EXPECT_EQ(h.folder.ReadLines("Q1OWN-P.NOT"),
            (std::vector<std::string>{"08:00 Q9OLD      old", "12:34 Q2ABC      first",
                                      "12:35 Q3DEF      second"}));
}

TEST(WriteNote, ANotesFileThatCannotBeWrittenEndsWithTheReport) {
  Harness h;
  // A folder under the file's name makes the open fail even for root, which permission bits would
  // not.
  std::filesystem::create_directory(h.folder / "Q1OWN.NOT");
  h.Type("note").Press(Key::Enter);
  auto result = h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    WriteNote(st, "12", "34");
  });
  ASSERT_TRUE(result.io_error.has_value());
  EXPECT_EQ(result.io_error->Report(), "cannot write Q1OWN.NOT: Is a directory");
}

TEST(WriteNote, ShowsTheDialogAndRestoresTheFrameLine) {
  Harness h;
  // No closing key follows, so the dialog is still on the screen when the run stops.
  h.Type("hi");
  h.Run([](RunState& st) { WriteNote(st, "12", "34"); });
  EXPECT_TRUE(testing::TextAt(h.screen(), 3, 22, " NOTE: hi", screen::White, screen::Blue));
  // The nine characters fill columns 3 to 11, so the cursor waits in column 12.
  EXPECT_EQ(h.screen().CursorColumn(), 12);

  Harness done;
  done.Type("hi").Press(Key::Esc);
  done.Run([](RunState& st) { WriteNote(st, "12", "34"); });
  std::string frame(56, static_cast<char>(screen::glyph::kSingleHorizontal));
  frame += static_cast<char>(screen::glyph::kSingleBottomRight);
  EXPECT_TRUE(testing::TextAt(done.screen(), 3, 22, frame, screen::LightGrey, screen::Blue));
  EXPECT_EQ(done.station().screen().TextColour(), screen::Blue);
  EXPECT_EQ(done.station().screen().BackgroundColour(), screen::LightGrey);
}

}  // namespace
}  // namespace zvk
