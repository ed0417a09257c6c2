#include "platform/term/terminal_colours.h"

#include <gtest/gtest.h>

namespace zvk::platform::term {
namespace {

TEST(TerminalColours, DosColoursBecomeAnsiColours) {
  struct Case {
    std::uint8_t dos;
    int ansi;
  } cases[] = {{0, 0}, {1, 4}, {2, 2}, {3, 6}, {4, 1}, {5, 5}, {6, 3}, {7, 7},
               {8, 8}, {9, 12}, {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 15}};
  for (const auto& c : cases) EXPECT_EQ(AnsiColour(c.dos), c.ansi) << int(c.dos);
}

TEST(TerminalColours, BrightForegroundIsBoldWithEightColours) {
  struct Case {
    std::uint8_t attribute;
    int colours;
    TerminalColours expected;
  } cases[] = {
      {0x71, 16, {4, 7, false}},  // blue on light grey, the entry line
      {0x71, 8, {4, 7, false}},
      {0x4E, 16, {11, 1, false}},  // yellow on red
      {0x4E, 8, {3, 1, true}},
      {0x08, 8, {0, 0, true}},  // dark grey on black
      {0x1F, 8, {7, 4, true}},  // white on blue
  };
  for (const auto& c : cases) EXPECT_EQ(ColoursFor(c.attribute, c.colours), c.expected) << int(c.attribute);
}

}  // namespace
}  // namespace zvk::platform::term
