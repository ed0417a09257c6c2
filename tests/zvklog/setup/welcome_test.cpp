/*
 * Draws the welcome banner on a fake screen and compares its texts, frame and colours at fixed
 * positions, then looks at what reached the fake speaker. Positions count from 1, column before
 * row.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/setup/welcome.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::TextAt;

TEST(WelcomeBanner, DrawsTheBannerWithTheSpeakerOff) {
  Harness h;
  h.Run([](RunState& st) { ShowWelcomeBanner(st); });
  const auto& s = h.screen();
  EXPECT_TRUE(TextAt(s, 5, 2, " \"ZAVIKON CONTEST CLUB\" CONTEST", screen::LightCyan, screen::Red));
  EXPECT_TRUE(TextAt(s, 52, 21, "GOOD LUCK IN THE CONTEST!", screen::White, screen::Blue));
  EXPECT_TRUE(TextAt(s, 51, 22, "Logs to: " + std::string(kLogsToAddress), screen::White,
                     screen::Blue));
  EXPECT_TRUE(TextAt(s, 58, 25, std::string(kBannerFooter), screen::LightCyan, screen::Blue));
  // The frame around the greeting, columns 49 to 79 of rows 20 to 23.
  EXPECT_EQ(s.At(49, 20).ch, 201);
  // The four corner codes all differ, so swapped corners are noticed.
  EXPECT_EQ(s.At(79, 20).ch, 184);
  EXPECT_EQ(s.At(79, 22).ch, 179);
  EXPECT_EQ(s.At(49, 23).ch, 211);
  EXPECT_EQ(s.At(79, 23).ch, 217);
  EXPECT_EQ(s.At(49, 20).Foreground(), screen::LightGrey);
  EXPECT_TRUE(testing::ColoursIn(s, 1, 3, 80, 19, screen::LightCyan, screen::Blue));
  // An ASSERT, because front() on an empty container is undefined; the first event must be
  // silence, 0 hertz.
  ASSERT_FALSE(h.fake.speaker.events.empty());
  EXPECT_EQ(h.fake.speaker.events.front().hertz, 0);
}

}  // namespace
}  // namespace zvk
