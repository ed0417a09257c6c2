/*
 * Checks the streaming line reader against SplitTextLines, which gets the same text in one piece
 * and serves as the reference, and checks that a missing file or a folder does not open.
 */
#include <gtest/gtest.h>

#include "common/text_file.h"
#include "support/temp_folder.h"

namespace zvk {
namespace {

// The streaming reader splits and cuts lines exactly as SplitTextLines does,
// also across its buffer's refills.
TEST(TextLineReader, SameLinesAsSplitTextLines) {
  // The long cases place line ends around byte 65536: after 65535 letters the CR is the last byte
  // before that edge and the LF the first one after it, so a pair must be recognised across a
  // refill.
  struct Case {
    const char* what;
    std::string text;
    std::size_t max_line;
  } cases[] = {
      {"CR LF and LF", "one\r\ntwo\nthree", 10},
      {"empty lines, no phantom last line", "\n\r\n\nlast\n", 10},
      {"cut lines", "0123456789ABCDEF\r\nshort\n", 10},
      {"CR right at the cut", "0123456789\r\n0123456789A\r\n012345678\r\n", 10},
      {"CR alone ends a line", "a\rb\r\n", 10},
      {"a line longer than the buffer", std::string(200000, 'x') + "\r\nend", 124},
      {"line end at the buffer's edge", std::string(65535, 'y') + "\r\n" + std::string(65535, 'z'), 124},
      {"CR CR LF across the buffer's edge", std::string(65535, 'y') + "\r\r\n" + std::string(65534, 'z') + "\r\r\nw", 124},
      {"CR CR at the buffer's edge and the file's end", std::string(65534, 'y') + "\r\r", 124},
      {"a long line of CRs", std::string(70000, '\r') + "\n" + std::string(3, '\r'), 124},
      {"nothing", "", 10},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    folder.Write("F", c.text);
    TextLineReader reader(folder / "F", c.max_line);
    ASSERT_TRUE(reader.IsOpen()) << c.what;
    std::vector<std::string> lines;
    // Next returns false at the end of the file, so an empty line in the middle does not stop the
    // loop.
    for (std::string line; reader.Next(line);) lines.push_back(line);
    EXPECT_EQ(lines, SplitTextLines(c.text, c.max_line)) << c.what;
  }
}

TEST(TextLineReader, MissingFileOrFolderDoesNotOpen) {
  testing::TempFolder folder;
  EXPECT_FALSE(TextLineReader(folder / "MISSING", 10).IsOpen());
  EXPECT_FALSE(TextLineReader(folder.path(), 10).IsOpen());
}

}  // namespace
}  // namespace zvk
