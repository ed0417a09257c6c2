// Reading Stns.lst into the worked-calls index.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/harness.h"
#include "zvklog/model/scoring_state.h"
#include "zvklog/trainer/station_list.h"

namespace zvk {
namespace {

using testing::Harness;

// Writes a small Stns.lst into a fresh harness folder, runs LoadStationList through the harness
// and compares the worked-calls index with the entries expected. The table cases pin down how one
// line becomes one entry and how entries are ordered. The separate tests cover the limits on lines
// and memory, the message and key handling during the load, and a folder in place of the file.
struct ListCase {
  const char* name;
  // A std::string because one case holds a zero byte, at which a plain C string would end.
  std::string file;
  // In index order, each 29 characters: 10 of call, 13 blanks, the asterisk, 4 of number and a
  // blank.
  std::vector<std::string> entries;
};

class StationListFile : public ::testing::TestWithParam<ListCase> {};

TEST_P(StationListFile, GivesTheSortedEntries) {
  Harness h;
  h.folder.Write("Stns.lst", GetParam().file);
  // The load has to return without waiting for a key, since none is scripted here.
  ASSERT_FALSE(h.Run([](RunState& st) { LoadStationList(st); }).script_exhausted);
  EXPECT_EQ(h.station().scoring.Index.Entries, GetParam().entries);
}

// The call key's 11th column and the 12 band/mode flags.
const std::string kBlanks13(13, ' ');

// Columns 1 to 10 are the call and 11 to 14 the number, so "Q2ABCDEFGH1234567890" keeps "1234" and
// drops "567890". Entries compare as text, which puts number 12 before 7. The case with raw bytes
// gives its lengths, 11 and 10, explicitly so that the zero byte does not cut the literal short.
INSTANTIATE_TEST_SUITE_P(
    Lines, StationListFile,
    ::testing::Values(
        ListCase{"call and number", "Q2AB      0123\r\n", {"Q2AB      " + kBlanks13 + "*0123 "}},
        ListCase{"columns past 14 ignored", "Q2ABCDEFGH1234567890\r\n", {"Q2ABCDEFGH" + kBlanks13 + "*1234 "}},
        ListCase{"short line padded", "Q2ABCD\r\n", {"Q2ABCD    " + kBlanks13 + "*     "}},
        ListCase{"same call twice ordered by number",
                 "Q2AB      7\r\nQ2AB      12\r\n",
                 {"Q2AB      " + kBlanks13 + "*12   ", "Q2AB      " + kBlanks13 + "*7    "}},
        ListCase{"empty line sorts first, LF and CR LF alike",
                 "Q9Z\n\r\nQ2AB\n",
                 {std::string(10, ' ') + kBlanks13 + "*     ", "Q2AB      " + kBlanks13 + "*     ",
                  "Q9Z       " + kBlanks13 + "*     "}},
        ListCase{"no line end at the end", "Q2AB      5", {"Q2AB      " + kBlanks13 + "*5    "}},
        ListCase{"bytes copied as they are", std::string("Q2\x01\xFF\0B    \x7F", 11) + "\r\n",
                 {std::string("Q2\x01\xFF\0B    ", 10) + kBlanks13 + "*\x7F    "}}),
    testing::ByCaseName());

// Lines numbered from 1, one call each.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Q" + std::to_string(i) + "A\r\n";
  return text;
}

TEST(StationList, TakesAtMost5000LinesTheLastOfMoreIsLeftOut) {
  // Exactly at the limit, one line over it, and far over it.
  for (int lines : {5000, 5001, 6000}) {
    Harness h;
    h.folder.Write("Stns.lst", NumberedLines(lines));
    h.Run([](RunState& st) { LoadStationList(st); });
    const auto& entries = h.station().scoring.Index.Entries;
    EXPECT_EQ(entries.size(), 5000u) << lines;
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end())) << lines;
    // The blank after the call makes the match cover the whole call, not just its beginning.
    auto listed = [&](const std::string& call) {
      return std::any_of(entries.begin(), entries.end(),
                         [&](const std::string& e) { return e.starts_with(call + " "); });
    };
    EXPECT_TRUE(listed("Q5000A")) << lines;
    // Q5001A sorts before calls such as Q9A that stay in, so its absence shows that the cut goes
    // by position in the file, not by sorted order.
    EXPECT_FALSE(listed("Q5001A")) << lines;
  }
}

TEST(StationList, NoEntryWithoutMemoryForIt) {
  Harness h;
  h.folder.Write("Stns.lst", NumberedLines(3));
  // Too little for even the first of the three entries, so the index stays empty.
  h.fake.free_memory = 31;
  h.Run([](RunState& st) { LoadStationList(st); });
  EXPECT_TRUE(h.station().scoring.Index.Entries.empty());
}

// Keeps row 4 of the screen as each present showed it.
class RowWatcher : public platform::Console {
 public:
  // Every present is kept because the message is gone again by the time the run ends.
  void Present(const screen::TextScreen& s) override { shown.push_back(testing::RowText(s, 4)); }
  std::vector<std::string> shown;
};

TEST(StationList, ShowsItsMessageWhileReadingAndDiscardsTypedKeys) {
  struct Case {
    const char* name;
    bool file;
  };
  for (const Case c : {Case{"file", true}, Case{"no file", false}}) {
    Harness h;
    if (c.file) h.folder.Write("Stns.lst", "Q2AB      0123\r\n");
    // Queued before the load starts; any key it left unread would make the Exhausted check below
    // fail, with or without a file.
    h.Type("Q2AB").Press(Key::F1);
    RowWatcher watcher;
    platform::Platform p = h.fake.platform;
    // Only the console is replaced; the keyboard and the rest stay the harness's own, so its
    // script and screen can still be checked.
    platform::Platform watched{watcher,          p.keyboard, p.clock,  p.speaker,
                               p.keying,         p.transmitter, p.random, p.rig, p.available_memory,
                               p.folder};
    auto result = h.Run(watched, [](RunState& st) { LoadStationList(st); });
    ASSERT_FALSE(result.script_exhausted) << c.name;
    EXPECT_TRUE(h.keys().Exhausted()) << c.name << ": typed keys thrown away";
    const bool message_shown = std::any_of(watcher.shown.begin(), watcher.shown.end(), [](const std::string& row) {
      // Offset 4 counts from zero, so the 24 characters of the message start at column 5, where
      // the blank check below begins too.
      return row.substr(4, 24) == "Reading stations data...";
    });
    EXPECT_EQ(message_shown, c.file) << c.name;
    // Gone afterwards: where it stood the banner's blue shows again; without
    // a file the screen is as it was.
    EXPECT_TRUE(testing::BlankIn(h.screen(), 5, 4, 29, 4)) << c.name;
    if (c.file) {
      EXPECT_TRUE(testing::ColoursIn(h.screen(), 5, 4, 29, 4, screen::LightCyan, screen::Blue));
    } else {
      EXPECT_TRUE(testing::ScreenIsReset(h.screen()));
    }
  }
}

TEST(StationList, AFolderUnderItsNameIsNoList) {
  Harness h;
  // The name exists but cannot be read as a list: the load must end without an I/O error and add
  // nothing.
  std::filesystem::create_directory(h.folder / "Stns.lst");
  auto result = h.Run([](RunState& st) { LoadStationList(st); });
  EXPECT_FALSE(result.io_error);
  EXPECT_TRUE(h.station().scoring.Index.Entries.empty());
}

}  // namespace
}  // namespace zvk
