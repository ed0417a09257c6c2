// ZVKLOG_NET and ZVKLOG_POSITION: every form of the value, and the values
// that are refused with a message.
#include "platform/net/net_choice.h"

#include <gtest/gtest.h>

namespace zvk::platform::net {
namespace {

// A value without a port gets 6379. The brackets keep the colons of an IPv6 address apart from the
// port, so [fe80::1]:7000 gives host fe80::1 and port 7000. What follows the first slash after the
// host is kept whole, so Q1OWN/P keeps its own slash.
TEST(NetChoice, TheFormsOfTheValue) {
  const struct {
    const char* value;
    NetChoice choice;
  } cases[] = {
      {"redis://shack-pc", {"shack-pc", 6379, ""}},
      {"redis://192.168.1.20:6380", {"192.168.1.20", 6380, ""}},
      {"redis://192.168.1.20/Q1OWN/P", {"192.168.1.20", 6379, "Q1OWN/P"}},
      {"redis://[fe80::1]:7000/M4ST", {"fe80::1", 7000, "M4ST"}},
  };
  for (const auto& c : cases) {
    const NetChoiceResult result = ParseNetChoice(c.value);
    EXPECT_EQ(result.choice, c.choice) << c.value;
    EXPECT_EQ(result.problem, "") << c.value;
  }
  // Unset means no server chosen; an empty value gives no message either, unlike the bad values
  // below.
  EXPECT_EQ(ParseNetChoice(std::nullopt).choice, std::nullopt);
  EXPECT_EQ(ParseNetChoice("").problem, "");
}

TEST(NetChoice, BadValuesGiveOneMessageAndNoServer) {
  // Port 0 and port 65536 lie just outside the range 1 to 65535, and the long name after the slash
  // has 33 characters.
  const char* const cases[] = {
      "shack-pc",       "http://shack-pc", "redis://",          "redis://:6379",         "redis://host:",
      "redis://host:0", "redis://host:65536", "redis://host:63a9", "redis://host/",       "redis://host/a b",
      "redis://[fe80::1", "redis://[zz]",  "redis://host/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456",
      "redis://ho st",
  };
  for (const char* value : cases) {
    const NetChoiceResult result = ParseNetChoice(value);
    EXPECT_EQ(result.choice, std::nullopt) << value;
    EXPECT_TRUE(result.problem.starts_with("ZVKLOG_NET: ")) << value;
    EXPECT_NE(result.problem.find("running alone"), std::string::npos) << value;
  }
}

TEST(NetChoice, PositionNames) {
  EXPECT_TRUE(ValidPosition("RUN-1"));
  EXPECT_FALSE(ValidPosition(""));
  EXPECT_FALSE(ValidPosition("A/B"));
  // These are 13 characters, one more than the 12 that very_long_hostname_here is cut to below.
  EXPECT_FALSE(ValidPosition("ABCDEFGHIJKLM"));
  EXPECT_EQ(PositionOfHost("shack-pc.local"), "shack-pc");
  EXPECT_EQ(PositionOfHost("a.very.long-host-name-indeed"), "a");
  EXPECT_EQ(PositionOfHost("very_long_hostname_here"), "very_long_ho");
  EXPECT_EQ(PositionOfHost(""), "POS");
}

}  // namespace
}  // namespace zvk::platform::net
