// "Texts.lst": which slot each line fills, the box for a missing file, and
// the 29 lines the messages are saved in.
#include "zvklog/cw/messages.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "support/immutable_folder.h"
#include "support/keying_timeline.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/cw/sender.h"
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
  // NumberedLines(2) gives "L1: M1" and "L2: M2", so a slot's text tells which line it came from.
  // The labels are not those of a saved file, which loading must not mind, and n may go past the
  // 25 slots.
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
  // In "F1:\tcq\ttest\t" the tab after the colon goes with the leading blanks, while the one
  // between the words and the last one each become a blank, giving "CQ TEST " with a blank at its
  // end. In "F1: A: B " the second colon is part of the text.
  const Case cases[] = {
      {"the text after the colon, without its leading blanks", {"F1:  CQ TEST", "F2:TU", "F3:   TU"},
       {{1, "CQ TEST"}, {2, "TU"}, {3, "TU"}}},
      {"the labels are not looked at", {"anything at all: CQ"}, {{1, "CQ"}}},
      {"only the first colon counts, inner and trailing blanks stay", {"F1: A: B ", "\t: \tX"},
       {{1, "A: B "}, {2, "X"}}},
      {"tabs after the colon are blanks, lower case is upper-cased", {"F1:\tcq\ttest\t", "F2: Tu 73"},
       {{1, "CQ TEST "}, {2, "TU 73"}}},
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
  // The first and last slot of each group are filled, 1 and 10, 11 and 20, 21 and 25, so a text
  // under a neighbour's label shows.
  table.Slots[0] = "CQ TEST $";
  table.Slots[9] = "F10 TEXT";
  table.Slots[10] = "SF1 TEXT";
  table.Slots[19] = "SF10 TEXT";
  table.Slots[20] = "@ +5NN #";
  table.Slots[24] = "AGN";
  const std::string rule(54, '_');
  // One line per slot, then a rule, a blank line, the legend of the macros and a rule: 25 and 4
  // make 29. Empty slots keep their line, since loading goes by a line's position and not by its
  // label; dropping one would shift the texts after it.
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
    // Cutting with MessageMax fills each slot exactly. The fixed part is 16 characters long with
    // the letter \x8f last, so slots 1 to 20 hold the letter and their own number, while slots 21
    // to 25 are cut to 15 just before it and end in a blank, which must survive as well.
    saved.Slots[static_cast<std::size_t>(slot - 1)] = text.substr(0, MessageMax(slot));
  }
  h.Run([&](RunState& st) {
    st.messages = saved;
    SaveMessages(st);
  });
  EXPECT_EQ(h.folder.ReadLines("Texts.lst").size(), 29u);
  auto result = h.Run([](RunState& st) { LoadMessages(st); });
  EXPECT_FALSE(result.script_exhausted) << "no box: the file is there";
  EXPECT_EQ(h.station().messages.Slots, saved.Slots);
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Texts.lst"}) << "no temporary is left";
}

TEST(MessageFile, SavingReplacesTheWholeFile) {
  Harness h;
  // 40 lines are more than the 29 written, so a rest of the old file would show in the count.
  h.folder.WriteLines("Texts.lst", NumberedLines(40));
  h.Run([](RunState& st) {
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
  // The name differs in case from the one the program uses. Loading must find it, and saving must
  // replace this file rather than put a second one beside it, which the list of names would show.
  h.folder.WriteLines("TEXTS.LST", {"F1: CQ"});
  h.Run([](RunState& st) {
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
    // The guard lives in this inner block, and result is declared outside to outlive it. In an
    // immutable folder no entry can be made or renamed, which gives EPERM; setting the flag needs
    // rights the test may lack, hence the skip.
    testing::ImmutableFolder immutable(h.folder.path());
    if (!immutable.made()) GTEST_SKIP() << "chattr +i is not possible here";
    result = h.Run([](RunState& st) {
      MessageSlotToEdit(st, 1) = "NEW";
      SaveMessages(st);
    });
  }
  // An ASSERT, since the next lines read through it. Called directly, SaveMessages lets the error
  // end the run, where the message editor shows a notice.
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
  h.Run([](RunState& st) { LoadMessages(st); });
  const auto filled = FilledSlots(h.station().messages);
  EXPECT_EQ(filled.at(1), "CQ");
  EXPECT_EQ(filled.at(2), std::string(25, 'A'));
  EXPECT_EQ(filled.at(3), "M3");
  EXPECT_EQ(filled.at(25), "M25");
  EXPECT_EQ(filled.size(), 25u);
}

// Cyrillic and lower case, a tab after the colon and CR CR LF line ends, in
// a UTF-8 file and in one of code page 866: the same messages, keyed as the
// same letters, and saved in the form each file was read in.
TEST(MessageFile, Utf8AndCodePageFilesGiveTheSameMessagesAndAreSavedAsRead) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> saved;  // lines 1 and 2
  } cases[] = {
      {"UTF-8", "F1:\tcq \xd0\x96\xd0\xa3\xd0\x9a\ttest\r\r\nF2:  \xd1\x82\xd0\xb5\xd1\x81\xd1\x82\r\r\nF3: TU\r\r\n",
       {"F1:  CQ \xd0\x96\xd0\xa3\xd0\x9a TEST", "F2:  \xd1\x82\xd0\xb5\xd1\x81\xd1\x82"}},
      {"code page 866", "F1:\tcq \x86\x93\x8a\ttest\r\r\nF2:  \xe2\xa5\xe1\xe2\r\r\nF3: TU\r\r\n",
       {"F1:  CQ \x86\x93\x8a TEST", "F2:  \xe2\xa5\xe1\xe2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    h.folder.Write("Texts.lst", c.file);
    auto result = h.Run([](RunState& st) {
      testing::ReadyStation(st);
      LoadMessages(st);
      SendText(st, MessageSlot(st, 1), /*poll_keys=*/false);
    });
    EXPECT_FALSE(result.script_exhausted) << "no box: every character has Morse";
    // The slots hold code page 866 whichever file was read: \xd0\x96 in the UTF-8 file and \x86 in
    // the other both end up as \x86. Upper-casing changes the Latin cq and test but leaves the
    // Cyrillic \xe2\xa5\xe1\xe2 in lower case.
    const std::map<int, std::string> want{{1, "CQ \x86\x93\x8a TEST"}, {2, "\xe2\xa5\xe1\xe2"}, {3, "TU"}};
    EXPECT_EQ(FilledSlots(h.station().messages), want);
    // Ж, У and К are ...-, ..- and -.-: V, U and K in the Latin reading.
    EXPECT_EQ(testing::Decode(testing::Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "CQ VUK TEST");

    // The form the file was read in has to be kept from loading to saving, since the slots are the
    // same for both files and could not tell which one to write.
    h.Run([](RunState& st) {
      LoadMessages(st);
      SaveMessages(st);
    });
    const auto lines = h.folder.ReadLines("Texts.lst");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), c.saved);
    EXPECT_EQ(lines[2], "F3:  TU");
    h.Run([](RunState& st) { LoadMessages(st); });
    EXPECT_EQ(FilledSlots(h.station().messages), want) << "read back as saved";
  }
}

// A UTF-8 character that code page 866 lacks cannot stand in a slot: it is
// named at start-up with the other characters that have no Morse, each once
// per slot, and the file keeps it as long as its slot is not edited.
TEST(MessageFile, CharactersWithoutMorseAreNamedOnceAndKeptInTheFile) {
  Harness h;
  h.folder.WriteLines("Texts.lst", {"F1:  CQ TEST", "F2:  \xc3\xa4x \xc3\x84\xc3\x96\xc3\x84 TEST", "F3:  TU", "F4:  50% 5%",
                                    "F5:  \xd0\x81\xd0\xb6"});
  auto result = h.Run([](RunState& st) { LoadMessages(st); });
  ASSERT_TRUE(result.script_exhausted) << "the box waits for a key";
  // Capital and small count as two characters, U+00C4 and U+00E4, but the second U+00C4 of F2 and
  // the second % of F4 are not repeated. A letter missing from the code page is named by its code
  // point, one that has a byte there by that byte.
  const std::vector<UnsentCharacters> want{{"F2", {"U+00E4", "U+00C4", "U+00D6"}}, {"F4", {"%"}}, {"F5", {"\xf0"}}};
  const auto unsent = CharactersWithoutMorse(h.station().messages);
  ASSERT_EQ(unsent.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(unsent[i].slot, want[i].slot);
    EXPECT_EQ(unsent[i].characters, want[i].characters) << want[i].slot;
  }
  EXPECT_TRUE(testing::TextAt(h.screen(), 40, 5, "  Texts.lst: NO MORSE, NOT SENT", screen::Yellow, screen::Black));
  EXPECT_EQ(testing::RowText(h.screen(), 6, 40, 72), PadRight("  F2 U+00E4 U+00C4 U+00D6,", 33));
  EXPECT_EQ(testing::RowText(h.screen(), 7, 40, 72), PadRight("  F4 %, F5 \xf0", 33));
  EXPECT_TRUE(testing::TextAt(h.screen(), 40, 9, "  OK ?     Any key to continue,"));
  // Each lost letter takes one \n, so the other characters keep their places, and the x among them
  // is upper-cased as usual.
  EXPECT_EQ(MessageSlot(h.station(), 2), "\nX \n\n\n TEST") << "stand-ins where the letters were";

  // Saved untouched, the file keeps the letters; edited, the slot is saved
  // as it is, with a replacement character for each letter lost.
  h.Press(Key::Enter);
  h.Run([](RunState& st) {
    LoadMessages(st);
    SaveMessages(st);
  });
  // The small x shows that the line was written as it was read; from the slot it would have come
  // out as X.
  EXPECT_EQ(h.folder.ReadLines("Texts.lst")[1], "F2:  \xc3\xa4x \xc3\x84\xc3\x96\xc3\x84 TEST");
  h.Press(Key::Enter);
  h.Run([](RunState& st) {
    LoadMessages(st);
    // One added character is enough to make the slot the source of the line: the X is now a
    // capital, and the four \n come out as \xef\xbf\xbd, which is U+FFFD in UTF-8.
    MessageSlotToEdit(st, 2) += "?";
    SaveMessages(st);
  });
  EXPECT_EQ(h.folder.ReadLines("Texts.lst")[1], "F2:  \xef\xbf\xbdX \xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd TEST?");
}

TEST(MessageSlot, OutsideOneToTwentyFiveIsEmpty) {
  Harness h;
  h.Run([](RunState& st) {
    // With every slot filled, an empty answer for 0 and 26 must come from their being out of range
    // and not from an empty slot.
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

// No file, or something under the name that is no file to read: the box
// says which.
TEST(MissingMessageFile, BoxSoundsTheAlertAndWaitsForAKey) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* first_line;
  };
  // The FIFO has no writer, so a plain open for reading would block; what stands under the name
  // has to be found out before it is read.
  const Case cases[] = {
      {"no file", [](const auto&) {}, "FILE \"Texts.lst\" IS NOT FOUND"},
      {"a folder", [](const auto& file) { std::filesystem::create_directory(file); }, "\"Texts.lst\" IS A FOLDER"},
      {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "\"Texts.lst\" IS NOT A FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    c.make(h.folder / "Texts.lst");
    auto result = h.Run([](RunState& st) { LoadMessages(st); });
    ASSERT_TRUE(result.script_exhausted) << "waits for a key";
    EXPECT_EQ(testing::RowText(h.screen(), 5, 42, 72), PadRight(c.first_line, 31));
    for (std::size_t i = 1; i < kMissingBox.size(); ++i)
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
    auto result = h.Run([](RunState& st) {
      // The banner gives the blue ground that must show again after the box, and the old texts
      // prove that a missing file empties the slots instead of leaving them as they were.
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
