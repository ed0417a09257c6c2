// The training mistakes list at start-up: created with its header when it
// is missing, left alone when it is there.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/startup/startup.h"

namespace zvk {
namespace {

using testing::Harness;

TEST(MistakesList, CreatedWithItsHeaderOnlyWhenMissing) {
  struct Case {
    const char* name;
    const char* own_call;
    const char* contest;
    std::optional<std::string> existing;  // the file before; nullopt: none
    const char* file;
    std::string expected;
  } cases[] = {
      {"missing", "Q1OWN/P", "ZVK CONTEST", std::nullopt, "Q1OWN-P.ubn",
       "Contest: ZVK CONTEST\r\n         Q1OWN/P mistakes list\r\n\r\n"
       "BAND MODE UT STATION     SENT     RCVD       Mistakes:\r\n\r\n"},
      {"missing, for the contest an existing log header named", "Q1OWN", "ZVK CUP", std::nullopt,
       "Q1OWN.ubn",
       "Contest: ZVK CUP\r\n         Q1OWN mistakes list\r\n\r\n"
       "BAND MODE UT STATION     SENT     RCVD       Mistakes:\r\n\r\n"},
      {"there, even empty", "Q1OWN", "ZVK CONTEST", "", "Q1OWN.ubn", ""},
      {"there with mistakes", "Q1OWN", "ZVK CONTEST", "a line\r\n", "Q1OWN.ubn", "a line\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    if (c.existing) h.folder.Write(c.file, *c.existing);
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = c.own_call;
      st.logging.ContestName = c.contest;
      OpenMistakesList(st);
    });
    ASSERT_FALSE(result.io_error) << result.io_error->Report();
    EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{c.file});
    EXPECT_EQ(h.folder.Read(c.file), c.expected);
  }
}

// A list that is there but cannot be appended to is not replaced by an
// empty one: the start ends with a report.
TEST(MistakesList, OneThatCannotBeAppendedToIsReported) {
  Harness h;
  std::filesystem::create_directory(h.folder / "Q1OWN.ubn");
  auto result = h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    OpenMistakesList(st);
  });
  ASSERT_TRUE(result.io_error);
  EXPECT_EQ(result.io_error->Report(), "cannot write Q1OWN.ubn: Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(h.folder / "Q1OWN.ubn"));
}

}  // namespace
}  // namespace zvk
