// The sample files that a new station folder gets: each must be read whole
// by its reader, so that nothing of a first run's data is silently lost.
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "common/text_file.h"

namespace zvk {
namespace {

std::vector<std::string> SampleLines(const char* name) {
  auto lines = ReadTextLines(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / name, 100000);
  EXPECT_TRUE(lines) << name;
  return lines.value_or(std::vector<std::string>{});
}

// Only 78 characters from the third on are examined (the loader appends a
// comma), and a blank or an empty prefix ends a line's list: every prefix
// must lie within that reach.
TEST(SampleData, EveryCountryPrefixIsReachable) {
  const std::regex layout("[A-Z0-9] [A-Z0-9]+(,[A-Z0-9]+)*");
  auto lines = SampleLines("DXCC.lst");
  EXPECT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 394u);
  for (const auto& line : lines) {
    EXPECT_TRUE(std::regex_match(line, layout)) << line;
    EXPECT_LE(line.size() + 1, 2u + 78u) << line;
  }
}

TEST(SampleData, EveryMessageFitsItsSlot) {
  auto lines = SampleLines("Texts.lst");
  ASSERT_EQ(lines.size(), 29u);
  for (std::size_t n = 1; n <= 25; ++n) {
    const auto& line = lines[n - 1];
    auto colon = Pos(":", line);
    ASSERT_GT(colon, 0u) << line;
    std::string text = Copy(line, colon + 1, line.size());
    text.erase(0, text.find_first_not_of(' '));
    EXPECT_FALSE(text.empty()) << line;
    EXPECT_LE(text.size(), n <= 20 ? 25u : 15u) << line;
  }
}

TEST(SampleData, EveryStationHasACallAndAValidMemberNumber) {
  auto lines = SampleLines("Stns.lst");
  EXPECT_GE(lines.size(), 200u);
  std::set<std::string> calls, numbers;
  for (const auto& line : lines) {
    EXPECT_LE(line.size(), 14u) << line;
    std::string call = TrimBlanks(Copy(line, 1, 10));
    std::string number = TrimBlanks(Copy(line, 11, 4));
    EXPECT_TRUE(std::regex_match(call, std::regex("[A-Z0-9]+(/[A-Z0-9]+)?"))) << line;
    EXPECT_TRUE(calls.insert(call).second) << "listed twice: " << call;
    if (number.empty()) continue;
    auto value = ParseNumber(number);
    EXPECT_TRUE(value && *value >= 1 && *value <= 1000) << line;
    EXPECT_EQ(Copy(line, 11, number.size()), number) << "left-aligned: " << line;
    EXPECT_TRUE(numbers.insert(number).second) << "number given twice: " << line;
  }
  EXPECT_GT(numbers.size(), lines.size() / 4);
}

}  // namespace
}  // namespace zvk
