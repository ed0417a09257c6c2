#include "ui/ui.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace zvk::ui {
namespace {

TEST(Ui, BeepSoundsForItsDuration) {
  zvk::testing::Harness h;
  Ui ui(h.fake.platform);
  Beep(ui, 880, 100);
  ASSERT_EQ(h.fake.speaker.events.size(), 2u);
  EXPECT_EQ(h.fake.speaker.events[0].hertz, 880);
  EXPECT_EQ(h.fake.speaker.events[1].hertz, 0);
  EXPECT_EQ(h.fake.speaker.events[1].at - h.fake.speaker.events[0].at, std::chrono::milliseconds(100));
}

}  // namespace
}  // namespace zvk::ui
