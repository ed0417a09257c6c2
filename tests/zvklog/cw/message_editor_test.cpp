// The message editor (Alt+T): its screen, the keys of both lists, and the
// file and screen it leaves.
#include "zvklog/cw/message_editor.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "support/operating_start.h"
#include "support/screen_picture.h"
#include "zvklog/cw/messages.h"
#include "zvklog/entry/qso_cycle.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::Steps;

// Slots 1 to 3, 10, 11, 20, 21 and 25 hold texts; the others are empty.
const std::map<int, std::string> kSlots{
    {1, "CQ TEST $"}, {2, "TU"},      {3, "ABCDEFGH"}, {10, "CQ CQ TEST $"}, {11, "SF ONE"},
    {20, "SF TEN"},   {21, "@ +5NN #"}, {25, "AGN"},
};

// Writes through the reference that MessageSlotToEdit returns. Slots the map does not name keep
// what they held, so this runs after StartOperating and before EditMessages, which then opens on
// these texts.
void FillSlots(RunState& st, const std::map<int, std::string>& slots) {
  for (const auto& [slot, text] : slots) MessageSlotToEdit(st, slot) = text;
}

// The slots that differ from kSlots after the editing: the slot and its text.
std::map<int, std::string> ChangedSlots(const RunState& st) {
  std::map<int, std::string> changed;
  for (int slot = 1; slot <= kMessageCount; ++slot) {
    // A slot that kSlots does not name counts as empty before the editing, so an X typed into slot
    // 12 comes out as {12, "X"}. A text that was wiped comes out with an empty string.
    auto was = kSlots.find(slot);
    const std::string& text = MessageSlot(st, slot);
    if (text != (was == kSlots.end() ? "" : was->second)) changed[slot] = text;
  }
  return changed;
}

// Runs the editor from the operating screen with kSlots until it is left.
testing::RunResult Edit(Harness& h, const Steps& steps) {
  // The keys are queued before the run starts. Without a leaving key among them the run stops
  // inside the editor with script_exhausted set, which the screen tests use to look at the editor
  // while it is open.
  h.Play(steps);
  return h.Run([](RunState& st) {
    testing::StartOperating(st);
    FillSlots(st, kSlots);
    EditMessages(st);
  });
}

TEST(MessageEditor, KeysEditTheSlotsOfBothListsAndPages) {
  struct Case {
    const char* name;
    Steps steps;  // Esc is pressed after them
    std::map<int, std::string> want;
  };
  // The wanted texts follow from the lengths in kSlots. "CQ TEST $" has 9 characters, so 16 digits
  // fill slot 1 to 25 and the X typed at its start is refused. "@ +5NN #" has 8, so 7 of the ten
  // digits reach the limit of 15. Going Up from slot 21 the cursor stands after 8 characters,
  // which in "CQ CQ TEST $" is between TE and ST, hence "CQ CQ TEXST $".
  const Case cases[] = {
      {"typing goes to the end of slot 1, upper-cased", {" qrl?"}, {{1, "CQ TEST $ QRL?"}}},
      {"the characters a message can hold", {" #$+-/09?@Z\x80\xff"}, {{1, "CQ TEST $ #$+-/09?@Z\x80\xff"}}},
      {"other punctuation and control keys are ignored",
       {"!\"%&'()*,.:;<=>[]_", Key::Tab, Key::Char(7), Key::F1}, {}},
      {"a text of 25 takes no more, not even in the middle",
       {"1234567890123456", Key::Home, "X"}, {{1, "CQ TEST $1234567890123456"}}},
      {"Backspace, Del and the cursor keys", {Key::Backspace, Key::Home, Key::Del, Key::Right, "X", Key::End, "Y"},
       {{1, "QX TEST Y"}}},
      {"Up does nothing on line 1", {Key::Up, "X"}, {{1, "CQ TEST $X"}}},
      {"Down keeps the column where the next text is long enough",
       {Key::Home, Key::Right, Key::Down, Key::Down, "X"}, {{3, "AXBCDEFGH"}}},
      {"Down moves a cursor past the end to the end",
       {Key::Down, "X", Key::Down, "Y"}, {{2, "TUX"}, {3, "ABCYDEFGH"}}},
      {"PgDn shows the Shift page on the same line", {Key::Down, Key::PgDn, "X"}, {{12, "X"}}},
      {"PgDn on the Shift page goes to line 10", {Key::PgDn, Key::PgDn, "X"}, {{20, "SF TENX"}}},
      {"PgUp on the Shift page shows the F page on the same line",
       {Key::Down, Key::Down, Key::PgDn, Key::PgUp, Key::End, "X"}, {{3, "ABCDEFGHX"}}},
      {"PgUp on the F page goes to line 1", {Key::Down, Key::Down, Key::PgUp, Key::End, "X"},
       {{1, "CQ TEST $X"}}},
      {"Ctrl+End and Ctrl+PgDn go to line 10, Ctrl+Home and Ctrl+PgUp to line 1",
       {Key::CtrlEnd, Key::End, "A", Key::CtrlHome, Key::End, "B", Key::CtrlPgDn, Key::End, "C",
        Key::CtrlPgUp, Key::End, "D"},
       {{1, "CQ TEST $BD"}, {10, "CQ CQ TEST $AC"}}},
      {"Down on line 10 goes to slot 21 with the cursor after its text",
       {Key::CtrlEnd, Key::Home, Key::Down, "X"}, {{21, "@ +5NN #X"}}},
      {"the Shift page's line 10 also leads to slot 21",
       {Key::PgDn, Key::PgDn, Key::Down, "X"}, {{21, "@ +5NN #X"}}},
      {"a short message takes 15 characters", {Key::CtrlEnd, Key::Down, "1234567890"},
       {{21, "@ +5NN #1234567"}}},
      {"Down stops at slot 25", {Key::CtrlEnd, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
                                 Key::Down, Key::Down, Key::End, "X"},
       {{25, "AGNX"}}},
      {"Ctrl+End and Ctrl+PgDn go to slot 25, Ctrl+Home and Ctrl+PgUp to slot 21",
       {Key::CtrlEnd, Key::Down, Key::CtrlEnd, Key::End, "A", Key::CtrlHome, Key::End, "B",
        Key::CtrlPgDn, Key::End, "C", Key::CtrlPgUp, Key::End, "D"},
       {{21, "@ +5NN #BD"}, {25, "AGNAC"}}},
      {"PgDn does nothing in the lower list", {Key::CtrlEnd, Key::Down, Key::PgDn, "X"},
       {{21, "@ +5NN #X"}}},
      {"Up on slot 21 returns to line 10, the cursor in its column",
       {Key::CtrlEnd, Key::Down, Key::Up, "X"}, {{10, "CQ CQ TEXST $"}}},
      {"PgUp returns from any short message to line 10 of the page shown",
       {Key::PgDn, Key::PgDn, Key::Down, Key::Down, Key::Down, Key::PgUp, Key::End, "X"},
       {{20, "SF TENX"}}},
      {"Up in the lower list goes to the slot above",
       {Key::CtrlEnd, Key::Down, Key::Down, Key::Up, Key::End, "X"}, {{21, "@ +5NN #X"}}},
      {"the cursor keeps its column in the lower list, within the text",
       {Key::CtrlEnd, Key::Down, Key::Home, Key::Right, Key::CtrlEnd, "X"}, {{25, "AXGN"}}},
  };
  for (const Case& c : cases) {
    // A new station for each case, so the texts, the page and the cursor of one case cannot reach
    // the next.
    Harness h;
    Steps steps = c.steps;
    // Esc makes EditMessages return. Without it the run would end on the exhausted script, and the
    // check below could not tell an editor that was left from one still waiting.
    steps.push_back(Key::Esc);
    auto result = Edit(h, steps);
    EXPECT_FALSE(result.script_exhausted) << c.name << ": the editor was left";
    EXPECT_EQ(ChangedSlots(h.station()), c.want) << c.name;
  }
}

TEST(MessageEditor, EnterEscAltTAndAltXLeaveFromBothListsAndSave) {
  for (Key leave : {Key::Enter, Key::Esc, Key::AltT, Key::AltX}) {
    for (bool lower : {false, true}) {
      SCOPED_TRACE(std::string(lower ? "lower" : "upper") + " list, scan code " +
                   std::to_string(leave.scan));
      Harness h;
      auto result = Edit(h, lower ? Steps{Key::CtrlEnd, Key::Down, "X", leave} : Steps{"X", leave});
      EXPECT_FALSE(result.script_exhausted);
      EXPECT_FALSE(result.ended) << "Alt+X leaves the editor only";
      const auto lines = h.folder.ReadLines("Texts.lst");
      // These are the 25 slots and 4 closing lines. It is an ASSERT because the next check indexes
      // the lines: 0 is slot 1, and 20 is slot 21, whose label is Ins.
      ASSERT_EQ(lines.size(), 29u);
      EXPECT_EQ(lines[lower ? 20 : 0], lower ? "Ins : @ +5NN #X" : "F1:  CQ TEST $X");
    }
  }
}

// An ASCII row padded with blanks to the width of its window.
std::string Wide(std::string text, std::size_t width) {
  // resize counts bytes, which equal cells for ASCII text alone, so the header row with its arrows
  // is built with a counted run of blanks instead. A text longer than the width would be cut.
  text.resize(width, ' ');
  return text;
}

TEST(MessageEditor, ShowsTheFPageAndTheShortMessages) {
  Harness h;
  // With no keys at all the run stops at the editor's first wait for one, its screen still drawn.
  auto result = Edit(h, {});
  ASSERT_TRUE(result.script_exhausted);
  const testing::ColourLegend legend{{'y', {screen::Yellow, screen::Black}},
                                     {'g', {screen::Black, screen::LightGrey}}};
  const std::vector<std::string> upper_map(10, std::string(31, 'g'));
  EXPECT_TRUE(testing::Shows(h.screen(), {51, 1, {"PgUp ↑" + std::string(16, ' ') + "PgDwn ↓ "},
                                          {std::string(30, 'y')}, legend}));
  // Ten rows of 31 cells, from column 50 to column 80. The label takes 5 cells, so the texts start
  // in column 55; an empty slot shows its label alone.
  EXPECT_TRUE(testing::Shows(
      h.screen(),
      {50, 2,
       {Wide(" F1  CQ TEST $", 31), Wide(" F2  TU", 31), Wide(" F3  ABCDEFGH", 31), Wide(" F4", 31),
        Wide(" F5", 31), Wide(" F6", 31), Wide(" F7", 31), Wide(" F8", 31), Wide(" F9", 31),
        Wide(" F10 CQ CQ TEST $", 31)},
       upper_map, legend}));
  EXPECT_TRUE(testing::Shows(
      h.screen(),
      {60, 12,
       {Wide(" -------------", 21), Wide(" Ins @ +5NN #", 21), Wide("  +  ", 21), Wide("  -  ", 21),
        Wide("  \\  ", 21), Wide("  ~  AGN", 21), Wide("", 21)},
       std::vector<std::string>(7, std::string(21, 'g')), legend}));
  // The cursor waits after the text of line 1, in the window of its row.
  EXPECT_EQ(h.screen().Window(), (screen::Rect{55, 2, 80, 2}));
  // The text starts in column 55 and "CQ TEST $" fills 55 to 63, so typing goes on in 64.
  EXPECT_EQ(h.screen().CursorColumn(), 64);
}

TEST(MessageEditor, TheShiftPageShowsSlotsElevenToTwenty) {
  Harness h;
  Edit(h, {Key::Down, Key::PgDn});
  EXPECT_TRUE(testing::Shows(
      h.screen(), {50, 2,
                   {Wide("SF1  SF ONE", 31), Wide("SF2", 31), Wide("SF3", 31), Wide("SF4", 31),
                    Wide("SF5", 31), Wide("SF6", 31), Wide("SF7", 31), Wide("SF8", 31),
                    Wide("SF9", 31), Wide("SF10 SF TEN", 31)},
                   {},
                   {}}));
}

TEST(MessageEditor, LeavingRestoresTheOperatingScreen) {
  Harness h;
  h.Press(Key::Esc);
  h.Run([](RunState& st) {
    testing::StartOperating(st, [](RunState& s) {
      // The index has to hold a call beginning with Q2, or the typing check would have no partial
      // match to draw once the editor closes.
      s.scoring.Index.Entries = {"Q2ABC     000000000000*123  "};
    });
    FillSlots(st, kSlots);
    // Both are set directly, after the start. The call gives the typing check something to look
    // up, and HelpShown must be true beforehand, or finding it false afterwards would prove
    // nothing.
    st.entry.CallField = "Q2";
    st.operating.HelpShown = true;
    EditMessages(st);
  });
  const auto& s = h.screen();
  EXPECT_FALSE(h.station().operating.HelpShown);
  EXPECT_TRUE(testing::TextAt(s, 50, 1, std::string(18, ' ') + "Alt+H = Help ", screen::LightGrey,
                              screen::Black));
  // The typing check runs again: the partial match of the call typed.
  EXPECT_TRUE(testing::TextAt(s, 51, 2, "Q2ABC", screen::LightGrey, screen::Blue));
  EXPECT_TRUE(testing::BlankIn(s, 60, 11, 80, 20));
  EXPECT_TRUE(testing::ColoursIn(s, 50, 2, 80, 20, screen::LightGrey, screen::Blue));
}

// A "Texts.lst" that cannot be replaced (a folder there, or a folder left
// where the new file is written) is told with the file that stands in the
// way; the edited messages stay in use and the program goes on.
TEST(MessageEditor, AFileThatCannotBeSavedIsToldAndTheProgramGoesOn) {
  struct Case {
    const char* folder;
    const char* report;
  } cases[] = {
      {"Texts.lst", "cannot rename Texts.lst: Is a directory"},
      {"Texts.lst.zvk-writing", "cannot create Texts.lst.zvk-writing: Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Harness h;
    // The folder must be there before the editor saves. One takes the name the finished file is to
    // get, the other the name it is first written under, so the save fails at two different steps.
    std::filesystem::create_directory(h.folder / c.folder);
    auto result = Edit(h, {"X", Key::Enter});
    ASSERT_TRUE(result.script_exhausted) << "the notice waits for a key";
    // The failed save is dealt with inside the editor and must not come out of the run as an
    // io_error, unlike in a direct call of SaveMessages.
    ASSERT_FALSE(result.io_error) << result.io_error->Report();
    const auto& s = h.screen();
    EXPECT_TRUE(testing::TextAt(s, 51, 2, "\"Texts.lst\" IS NOT SAVED:", screen::Yellow, screen::Black));
    std::string told;
    // The report has 39 characters or more and does not fit the 30 cells of a row. Trimming the
    // rows and joining them with blanks puts it together again wherever it was broken between
    // words; blank rows add blanks at the end, which the next TrimBlanks removes.
    for (int row = 3; row <= 6; ++row) told += TrimBlanks(testing::RowText(s, row, 51, 80)) + " ";
    EXPECT_EQ(TrimBlanks(told), c.report);
    EXPECT_TRUE(testing::TextAt(s, 51, 11, "Any key to continue..."));

    // Esc answers the notice that the failed save puts up after Enter. Edit fills the slots anew,
    // so the X of the first run is gone and slot 1 ends with a single X.
    h.Play({"X", Key::Enter, Key::Esc});
    result = Edit(h, {});
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_FALSE(result.ended);
    EXPECT_FALSE(result.io_error);
    EXPECT_EQ(MessageSlot(h.station(), 1), "CQ TEST $X") << "the edit is in use";
    EXPECT_TRUE(testing::TextAt(h.screen(), 68, 1, "Alt+H = Help")) << "back on the operating screen";
    EXPECT_TRUE(testing::ColoursIn(h.screen(), 50, 2, 80, 20, screen::LightGrey, screen::Blue)) << "the notice is gone";
    EXPECT_TRUE(std::filesystem::is_directory(h.folder / c.folder));
    // In the other case this name is the folder that stood in the way, which has to stay.
    if (std::string_view(c.folder) == "Texts.lst") {
      EXPECT_FALSE(std::filesystem::exists(h.folder / "Texts.lst.zvk-writing")) << "no new file is left";
    }
  }
}

TEST(MessageEditor, AltTOnTheOperatingScreenEditsAndSaves) {
  Harness h;
  h.Press(Key::AltT).Type("cq").Press(Key::Enter);
  testing::RunResult result = h.Run([](RunState& st) {
    testing::StartOperating(st);
    // The loop has no end of its own: the run leaves it when the script runs out, here when the
    // cycle waits for a key after Enter has closed the editor.
    for (;;) RunQsoCycle(st);
  });
  EXPECT_TRUE(result.script_exhausted);
  EXPECT_EQ(MessageSlot(h.station(), 1), "CQ");
  EXPECT_EQ(h.folder.ReadLines("Texts.lst").front(), "F1:  CQ");
  EXPECT_EQ(h.station().entry.CallField, "") << "the keys went to the editor";
}

}  // namespace
}  // namespace zvk
