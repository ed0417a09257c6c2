// The time axis of the charts and the best 60 minutes.
#include "report/time_slots.h"

#include <gtest/gtest.h>

#include "report/station_log.h"

namespace zvk::report {
namespace {

// Day 20817 from 1970-01-01, in minutes; adding a minute of the day gives a QSO's time.
constexpr std::int64_t kDay = 20817 * 1440;  // 2026-12-30

TEST(TimeSlots, EveryHourBetweenOrOnlyThoseWithQsos) {
  const std::vector<std::int64_t> minutes{kDay + 14 * 60 + 5, kDay + 14 * 60 + 59, kDay + 17 * 60};
  // 14:05 to 17:00 touches four hours, well within the limit of 72, so the empty hours 15 and 16
  // get slots too.
  const auto hours = MakeTimeSlots(minutes, 60, 72);
  EXPECT_TRUE(hours.contiguous);
  EXPECT_EQ(hours.starts, (std::vector<std::int64_t>{kDay + 840, kDay + 900, kDay + 960, kDay + 1020}));
  EXPECT_EQ(hours.IndexOf(kDay + 16 * 60 + 30), 2u);
  // 18:00 is the end of the last slot and no longer belongs to it.
  EXPECT_EQ(hours.IndexOf(kDay + 18 * 60), std::nullopt);
  EXPECT_DOUBLE_EQ(hours.Position(kDay + 15 * 60 + 30), 1.5);

  // Four hours exceed a limit of 3, which leaves the two hours that hold QSOs.
  const auto sparse = MakeTimeSlots(minutes, 60, 3);
  EXPECT_FALSE(sparse.contiguous);
  EXPECT_EQ(sparse.starts, (std::vector<std::int64_t>{kDay + 840, kDay + 1020}));
  EXPECT_DOUBLE_EQ(sparse.Position(kDay + 15 * 60), 1.0);  // between the two: at the later one
  EXPECT_TRUE(MakeTimeSlots({}, 10, 72).starts.empty());

  // Years apart: only the hours with QSOs, not millions of empty ones.
  const auto far = MakeTimeSlots({0, kDay}, 10, 432);
  EXPECT_EQ(far.starts.size(), 2u);
  // Times before 1970 round down: -61 belongs to the slot at -120. Division that cuts towards zero
  // would give -60.
  EXPECT_EQ(MakeTimeSlots({-61, -1}, 60, 72).starts, (std::vector<std::int64_t>{-120, -60}));
}

// A window of 60 covers its start and the 59 minutes after it: from 0 it holds 0 and 59, from 59
// it holds 59, 60 and 61. In the last case the windows tie at one QSO and the earliest wins.
TEST(TimeSlots, BestWindowHoldsTheMostQsosEarliestFirst) {
  struct Case {
    std::vector<std::int64_t> minutes;
    std::int64_t start;
    std::size_t qsos;
  } cases[] = {
      {{100}, 100, 1},
      {{0, 59, 60, 61}, 59, 3},
      {{0, 10, 59, 60, 61, 62}, 10, 5},  // from 10: 10, 59, 60, 61, 62
      {{5, 5, 5, 200, 201}, 5, 3},
      {{0, 60, 120}, 0, 1},
  };
  for (const auto& c : cases) {
    auto best = BestWindowOf(c.minutes, 60);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->start, c.start);
    EXPECT_EQ(best->qsos, c.qsos);
  }
  EXPECT_FALSE(BestWindowOf({}, 60));
}

// The 1969 text stands for minute -1, so a negative result must stay distinct from "no value".
TEST(TimeSlots, DateTimeTextIsTheInverseOfMinuteOf) {
  for (const char* text : {"1970-01-01 00:00", "2026-12-30 14:05", "2024-02-29 23:59", "2000-03-01 00:01",
                           "1969-12-31 23:59", "2100-12-31 12:00"}) {
    const std::string t = text;
    const auto minute = MinuteOf(t.substr(0, 10), t.substr(11, 2), t.substr(14, 2));
    ASSERT_TRUE(minute) << t;
    EXPECT_EQ(DateTimeText(*minute), t);
  }
}

}  // namespace
}  // namespace zvk::report
