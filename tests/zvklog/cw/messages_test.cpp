// "Texts.lst": which slot each line fills, the box for a missing file, and
// the 29 lines the messages are saved in.
#include "zvklog/cw/messages.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/immutable_folder.h"
#include "zvklog/setup/welcome.h"

namespace zvk {
namespace {

using testing::Harness;

// The slots that are not empty, by number.
std::map<int, std::string> FilledSlots(const MessageTable& table) {
  std::map<int, std::string> filled;
  for (int slot = 1; slot <= kMessageCount; ++slot)
    if (!table.Slots[static_cast<std::size_t>(slot - 1)].empty())
      filled[slot] = table.Slots[static_cast<std::size_t>(slot - 1)];
  return filled;
}

// n lines of the form "Fn: Mn", each with its slot's number.
std::vector<std::string> NumberedLines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("L" + std::to_string(i) + ": M" + std::to_string(i));
  return lines;
}

TEST(MessageFile, EachLineFillsTheSlotOfItsNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::map<int, std::string> want;
  };
  std::vector<std::string> no_colon = NumberedLines(4);
  no_colon[1] = "F2  CQ TEST";
  std::vector<std::string> long_texts = NumberedLines(21);
  long_texts[0] = "F1: " + std::string(30, 'A');
  long_texts[20] = "Ins : " + std::string(20, 'B');
  std::vector<std::string> blanks = NumberedLines(3);
  blanks[1] = "F2:";
  blanks[2] = "F3:      ";
  const Case cases[] = {
      {"the text after the colon, without its leading blanks", {"F1:  CQ TEST", "F2:TU", "F3:   TU"},
       {{1, "CQ TEST"}, {2, "TU"}, {3, "TU"}}},
      {"the labels are not looked at", {"anything at all: CQ"}, {{1, "CQ"}}},
      {"only the first colon counts, inner and trailing blanks stay", {"F1: A: B ", "\t: \tX"},
       {{1, "A: B "}, {2, "\tX"}}},
      {"a line without a colon leaves its slot empty and counts", no_colon,
       {{1, "M1"}, {3, "M3"}, {4, "M4"}}},
      {"nothing but blanks after the colon", blanks, {{1, "M1"}}},
      {"texts cut to 25 in slots 1 to 20 and to 15 in 21 to 25", long_texts,
       [] {
         std::map<int, std::string> want;
         for (int i = 2; i <= 20; ++i) want[i] = "M" + std::to_string(i);
         want[1] = std::string(25, 'A');
         want[21] = std::string(15, 'B');
         return want;
       }()},
      {"lines past 25 go nowhere", NumberedLines(29),
       [] {
         std::map<int, std::string> want;
         for (int i = 1; i <= 25; ++i) want[i] = "M" + std::to_string(i);
         return want;
       }()},
      {"an empty file", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilledSlots(MessagesFromLines(c.lines)), c.want) << c.name;
}

TEST(MessageFile, IsSavedInTheTwentyNineLineLayout) {
  MessageTable table;
  table.Slots[0] = "CQ TEST $";
  table.Slots[9] = "F10 TEXT";
  table.Slots[10] = "SF1 TEXT";
  table.Slots[19] = "SF10 TEXT";
  table.Slots[20] = "@ +5NN #";
  table.Slots[24] = "AGN";
  const std::string rule(54, '_');
  const std::vector<std::string> want{
      "F1:  CQ TEST $", "F2:  ", "F3:  ", "F4:  ", "F5:  ", "F6:  ", "F7:  ", "F8:  ", "F9:  ",
      "F10:  F10 TEXT", "SF1:  SF1 TEXT", "SF2:  ", "SF3:  ", "SF4:  ", "SF5:  ", "SF6:  ", "SF7:  ",
      "SF8:  ", "SF9:  ", "SF10:  SF10 TEXT", "Ins : @ +5NN #", " + : ", " - : ", " \\ : ",
      " ~ : AGN", rule, "", "$ = Own CallSign,  @ = Other station,  # = Sent Number", rule};
  EXPECT_EQ(MessageFileLines(table), want);
}

TEST(MessageFile, FullLengthMessagesSurviveSavingAndLoading) {
  Harness h;
  MessageTable saved;
  for (int slot = 1; slot <= kMessageCount; ++slot) {
    // Every slot full, macros, speed marks and a code page 866 letter among them.
    std::string text = "$ @ # +5NN -TU \x8f" + std::to_string(slot) + std::string(25, 'X');
    saved.Slots[static_cast<std::size_t>(slot - 1)] = text.substr(0, MessageMax(slot));
  }
  h.Run([&](Station& st) {
    st.messages = saved;
    SaveMessages(st);
  });
  EXPECT_EQ(h.folder.ReadLines("Texts.lst").size(), 29u);
  auto result = h.Run([](Station& st) { LoadMessages(st); });
  EXPECT_FALSE(result.script_exhausted) << "no box: the file is there";
  EXPECT_EQ(h.station().messages.Slots, saved.Slots);
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Texts.lst"}) << "no temporary is left";
}

TEST(MessageFile, SavingReplacesTheWholeFile) {
  Harness h;
  h.folder.WriteLines("Texts.lst", NumberedLines(40));
  h.Run([](Station& st) {
    LoadMessages(st);
    MessageSlotToEdit(st, 2).clear();
    SaveMessages(st);
  });
  const auto lines = h.folder.ReadLines("Texts.lst");
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "F1:  M1");
  EXPECT_EQ(lines[1], "F2:  ");
  EXPECT_EQ(lines[24], " ~ : M25");
}

TEST(MessageFile, ANameInAnotherCaseIsReadAndReplacedInPlace) {
  Harness h;
  h.folder.WriteLines("TEXTS.LST", {"F1: CQ"});
  h.Run([](Station& st) {
    LoadMessages(st);
    MessageSlotToEdit(st, 2) = "TU";
    SaveMessages(st);
  });
  EXPECT_EQ(MessageSlot(h.station(), 1), "CQ");
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"TEXTS.LST"});
  EXPECT_EQ(h.folder.ReadLines("TEXTS.LST").at(1), "F2:  TU");
}

TEST(MessageFile, AFailedSaveIsAFileErrorOfTextsLstAndKeepsTheOldFile) {
  Harness h;
  h.folder.WriteLines("Texts.lst", {"F1: OLD"});
  const std::string old_file = h.folder.Read("Texts.lst");
  testing::RunResult result;
  {
    testing::ImmutableFolder immutable(h.folder.path());
    if (!immutable.made()) GTEST_SKIP() << "chattr +i is not possible here";
    result = h.Run([](Station& st) {
      MessageSlotToEdit(st, 1) = "NEW";
      SaveMessages(st);
    });
  }
  ASSERT_TRUE(result.io_error);
  EXPECT_EQ(result.io_error->file, "Texts.lst");
  EXPECT_EQ(result.io_error->error, EPERM);
  EXPECT_EQ(h.folder.Read("Texts.lst"), old_file);
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Texts.lst"});
}

TEST(MessageFile, ReadsLfOnlyAndEndlessFilesWithinTheirLines) {
  Harness h;
  std::string text = "F1: CQ\nF2: " + std::string(300, 'A') + "\n";
  for (int i = 3; i <= 10000; ++i) text += "F" + std::to_string(i) + ": M" + std::to_string(i) + "\n";
  h.folder.Write("Texts.lst", text);
  h.Run([](Station& st) { LoadMessages(st); });
  const auto filled = FilledSlots(h.station().messages);
  EXPECT_EQ(filled.at(1), "CQ");
  EXPECT_EQ(filled.at(2), std::string(25, 'A'));
  EXPECT_EQ(filled.at(3), "M3");
  EXPECT_EQ(filled.at(25), "M25");
  EXPECT_EQ(filled.size(), 25u);
}

TEST(MessageSlot, OutsideOneToTwentyFiveIsEmpty) {
  Harness h;
  h.Run([](Station& st) {
    for (auto& text : st.messages.Slots) text = "CQ";
    EXPECT_EQ(MessageSlot(st, 0), "");
    EXPECT_EQ(MessageSlot(st, 26), "");
    EXPECT_EQ(MessageSlot(st, 25), "CQ");
  });
}

const std::vector<std::string> kMissingBox{"FILE \"Texts.lst\" IS NOT FOUND",
                                           "(needed only for  CW sending)",
                                           " OK ?    Any key to continue,",
                                           "        \"Alt+X\" to EXIT..."};

TEST(MissingMessageFile, BoxSoundsTheAlertAndWaitsForAKey) {
  for (bool folder_of_that_name : {false, true}) {
    SCOPED_TRACE(folder_of_that_name ? "a folder named Texts.lst" : "no file");
    Harness h;
    if (folder_of_that_name) std::filesystem::create_directory(h.folder / "Texts.lst");
    auto result = h.Run([](Station& st) { LoadMessages(st); });
    ASSERT_TRUE(result.script_exhausted) << "waits for a key";
    for (std::size_t i = 0; i < kMissingBox.size(); ++i)
      EXPECT_TRUE(testing::TextAt(h.screen(), 42, 5 + static_cast<int>(i), kMissingBox[i],
                                  screen::Yellow, screen::Black));
    EXPECT_TRUE(testing::ColoursIn(h.screen(), 42, 5, 72, 8, screen::Yellow, screen::Black));
    ASSERT_FALSE(h.fake.speaker.events.empty());
    EXPECT_EQ(h.fake.speaker.events.front().hertz, 540) << "the \"?\" alert";
  }
}

TEST(MissingMessageFile, AnyKeyGoesOnWithEmptySlotsAltXEnds) {
  struct Case {
    const char* name;
    Key key;
    bool ends;
  };
  for (const Case& c : {Case{"a letter", Key::Char('X'), false}, Case{"Esc", Key::Esc, false},
                        Case{"another Alt key", Key::AltT, false}, Case{"Alt+X", Key::AltX, true}}) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Press(c.key);
    auto result = h.Run([](Station& st) {
      ShowWelcomeBanner(st);
      for (auto& text : st.messages.Slots) text = "OLD";
      LoadMessages(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(result.ended, c.ends);
    if (c.ends) {
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_TRUE(testing::ColoursIn(h.screen(), 1, 1, 80, 25, screen::LightGrey, screen::Black));
      continue;
    }
    // The box goes; the banner's blue shows where it stood.
    EXPECT_TRUE(testing::BlankIn(h.screen(), 40, 5, 72, 8));
    EXPECT_TRUE(testing::ColoursIn(h.screen(), 40, 5, 72, 8, screen::LightCyan, screen::Blue));
    EXPECT_TRUE(FilledSlots(h.station().messages).empty());
    EXPECT_FALSE(h.folder.Exists("Texts.lst")) << "loading writes nothing";
  }
}

}  // namespace
}  // namespace zvk
