/*
 * Checks how the program turns free memory into room for QSOs, and how it keeps count of that room
 * afterwards. The first two tests run CheckMemory on either side of its 160000-byte threshold:
 * above it a capacity is stored and the run goes on quietly, below it a message, a beep and a wait
 * lead to ProgramExit. The MemoryAccount tests share one RunState built on a platform that counts
 * its memory queries, and use up small byte budgets through logging and dupe checks.
 */
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/startup/startup.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::Harness;
using testing::TextAt;

// The expected values follow (largest - 160000) / 56, rounded down and capped at 3000. For
// example, 160055 leaves 55 bytes and gives 0, 160056 gives 1, and 327999 leaves 167999 bytes, one
// short of 3000 records, so it gives 2999. A capacity of 0 at exactly 160000 still lets the run go
// on.
TEST(CheckMemory, CapacityIsWhatIsLeftAboveTheReserveUpTo3000Qsos) {
  struct Case {
    std::size_t largest;
    std::uint16_t capacity;
  } cases[] = {
      {160000, 0}, {160055, 0}, {160056, 1}, {327999, 2999}, {328000, 3000}, {328056, 3000},
      {std::size_t{1} << 40, 3000},
  };
  for (const auto& c : cases) {
    Harness h;
    h.fake.free_memory = c.largest;
    auto result = h.Run([](RunState& st) { CheckMemory(st); });
    EXPECT_FALSE(result.ended) << c.largest;
    EXPECT_EQ(h.station().startup.QsoCapacity, c.capacity) << c.largest;
    // Events of 0 hertz are let through, since they only switch the tone off.
    for (const auto& event : h.fake.speaker.events) EXPECT_EQ(event.hertz, 0) << c.largest;
    EXPECT_TRUE(testing::BlankIn(h.screen(), 1, 1, 80, 25)) << c.largest;
  }
}

// Keeps a copy of every screen shown, so a message that is cleared before
// the program ends can still be seen.
class SnapshotConsole : public platform::Console {
 public:
  void Present(const screen::TextScreen& s) override { shown.push_back(s); }
  std::vector<screen::TextScreen> shown;
};

TEST(CheckMemory, TooLittleMemoryShowsTheMessageBeepsWaitsAndEnds) {
  Harness h;
  SnapshotConsole console;
  auto& f = h.fake;
  // Built by hand so that the snapshot console stands in for the harness's own, with free memory
  // one byte under the 160000 that the test above accepts.
  platform::Platform p{console, f.keyboard, f.clock,  f.speaker,
                       f.keying, f.transmitter, f.random,  f.rig, [] { return std::size_t{159999}; }, h.folder.path()};
  RunState st(p);
  // Filling the screen with x shows how far the cleared window reaches: the cells just outside it,
  // at columns 27 and 55, must keep their x.
  st.screen().Write(std::string(80 * 25, 'x'));
  // Stays -1 if CheckMemory returns without throwing, so a missing exit cannot pass for code 0.
  int exit_code = -1;
  try {
    CheckMemory(st);
  } catch (const ProgramExit& exit) {
    exit_code = exit.code;
  }
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(st.startup.QsoCapacity, 0);

  // The message, on a window cleared light grey on black, is on the screen
  // during the beep and the wait.
  ASSERT_FALSE(console.shown.empty());
  const auto& message = console.shown.back();
  EXPECT_TRUE(TextAt(message, 28, 10, " Not enough free memory    ", screen::LightGrey, screen::Black));
  EXPECT_TRUE(TextAt(message, 28, 11, "    for operations!        ", screen::LightGrey, screen::Black));
  EXPECT_TRUE(testing::BlankIn(message, 28, 12, 54, 14));
  EXPECT_TRUE(TextAt(message, 27, 10, "x"));
  EXPECT_TRUE(TextAt(message, 55, 14, "x"));

  ASSERT_EQ(f.speaker.events.size(), 2u);
  EXPECT_EQ(f.speaker.events[0].hertz, 880);
  EXPECT_EQ(f.speaker.events[0].at, 0ms);
  EXPECT_EQ(f.speaker.events[1].hertz, 0);
  EXPECT_EQ(f.speaker.events[1].at, 100ms);
  // 100 ms of tone and then 3000 ms of waiting.
  EXPECT_EQ(f.clock.Elapsed(), 3100ms);

  // Then the whole screen is restored to light grey on black, cleared.
  EXPECT_TRUE(testing::BlankIn(st.screen(), 1, 1, 80, 25));
  EXPECT_TRUE(testing::ColoursIn(st.screen(), 1, 1, 80, 25, screen::LightGrey, screen::Black));
}

// The memory is measured once; what the log and the index take and give back
// is counted against it, so storing QSOs asks the system nothing.
class MemoryAccount : public ::testing::Test {
 protected:
  // Replaces any earlier station, so references to that one dangle from here on. The capacity is
  // set to its maximum to leave the byte budget as the limit under test.
  RunState& StationWith(std::size_t free_bytes) {
    free = free_bytes;
    st = std::make_unique<RunState>(platform);
    st->startup.QsoCapacity = kMaxQsoCapacity;
    return *st;
  }
  void AddQso(const std::string& call) {
    AddQsoRecord(*st, {.date = "2003-04-26", .band = 4, .mode = kCw, .hour = "12", .minute = "34",
                       .call = Field(call, 11), .sent = Field("001", 8), .received = Field("005", 8),
                       .score = QsoScore{" 5", "    "}});
  }
  // Asking also records the call in the index when 32 bytes are left, so a second question about
  // the same call, band and mode answers true.
  bool IsDupe(const std::string& call) {
    ScoreQsoSequence(*st, Field(call, 11), "", 4, kCw, false);
    return st->scoring.DupeFlag;
  }

  Harness h;
  std::size_t free = 0;
  int measured = 0;
  platform::Platform platform{h.fake.console, h.fake.keyboard, h.fake.clock,  h.fake.speaker,
                              h.fake.keying,  h.fake.transmitter, h.fake.random, h.fake.rig,
                              [this] {
                                ++measured;
                                return free;
                              },
                              h.folder.path()};
  // Declared after the platform it was built on, so it is destroyed first.
  std::unique_ptr<RunState> st;
};

TEST_F(MemoryAccount, MeasuredOnceForAFullLog) {
  RunState& station = StationWith(std::size_t{1} << 30);
  CheckMemory(station);
  for (int n = 0; n < kMaxQsoCapacity; ++n) {
    const std::string call = "Q" + ZeroPad(n, 5);
    IsDupe(call);
    AddQso(call);
  }
  EXPECT_EQ(station.log.Count(), kMaxQsoCapacity);
  EXPECT_EQ(station.scoring.Index.Entries.size(), std::size_t{kMaxQsoCapacity});
  EXPECT_EQ(measured, 1);
}

TEST_F(MemoryAccount, RecordsAndEntriesTakeTheirBytesAndGiveThemBack) {
  // Room for one 56-byte record, with 31 bytes left over: too few for another record.
  RunState& station = StationWith(56 + 31);
  AddQso("Q2AAA");
  AddQso("Q2BBB");
  EXPECT_EQ(station.log.Count(), 1u) << "no 56 bytes left for a second record";
  RemoveLastQso(station);
  EXPECT_TRUE(RestoreLastQso(station)) << "the deleted record's bytes are free again";

  // Two index entries of 32 bytes use up the whole budget, so Q2CCC is not recorded and its repeat
  // goes unnoticed until ResetScore frees the entries.
  StationWith(2 * 32);
  EXPECT_FALSE(IsDupe("Q2AAA"));
  EXPECT_FALSE(IsDupe("Q2BBB"));
  EXPECT_FALSE(IsDupe("Q2CCC"));
  EXPECT_FALSE(IsDupe("Q2CCC")) << "no 32 bytes left to record it";
  ResetScore(*st);
  EXPECT_FALSE(IsDupe("Q2CCC"));
  EXPECT_TRUE(IsDupe("Q2CCC")) << "the removed entries' bytes are free again";
}

}  // namespace
}  // namespace zvk
