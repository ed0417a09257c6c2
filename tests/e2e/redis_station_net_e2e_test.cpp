// The client of the station's shared log against a real redis-server: what
// one position sends reaches another, which is woken for it on its eventfd;
// the serial numbers are one sequence; a refused password is said; what is
// sent while the server is away arrives once it is back.
#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/redis_server.h"
#include "platform/net/redis_station_net.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using platform::NetChanges;
using platform::net::RedisStationNet;

constexpr const char* kPassword = "pw-of-the-test";

// Sleeps on the position's eventfd until it is woken, then takes what
// came, until the test holds; false after 10 s.
template <class Test>
bool WaitForChanges(RedisStationNet& net, NetChanges& gathered, Test test) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!test(gathered)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd woken{net.wake_fd(), POLLIN, 0};
    poll(&woken, 1, static_cast<int>(left.count()));
    NetChanges taken = net.TakeChanges();
    gathered.entries.insert(gathered.entries.end(), taken.entries.begin(), taken.entries.end());
    gathered.notes.insert(gathered.notes.end(), taken.notes.begin(), taken.notes.end());
    gathered.connected = taken.connected;
    gathered.caught_up = taken.caught_up;
  }
  return true;
}

class RedisStationNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RedisServerInstalled()) GTEST_FAIL() << "redis-server is not installed (scripts/packages.sh installs it)";
    ASSERT_TRUE(server_.Start());
  }
  std::unique_ptr<RedisStationNet> Position(const char* name, const char* password = kPassword) {
    auto net = std::make_unique<RedisStationNet>(server_.Address("T"), name, password, "host");
    net->Join("T");
    return net;
  }

  testing::TempFolder folder_;
  RedisServer server_{folder_.path(), kPassword};
};

TEST_F(RedisStationNetTest, EventsReachTheOtherPositionAndSerialsAreOneSequence) {
  auto a = Position("A");
  auto b = Position("B");
  ASSERT_TRUE(a->WaitCaughtUp(std::chrono::steady_clock::now() + 10s));
  NetChanges at_b;
  ASSERT_TRUE(WaitForChanges(*b, at_b, [](const NetChanges& c) { return c.connected && c.caught_up; }));
  a->Send("event one");
  a->Send("event two");
  ASSERT_TRUE(WaitForChanges(*b, at_b, [](const NetChanges& c) { return c.entries.size() == 2; }));
  EXPECT_EQ(at_b.entries[0].text, "event one");
  EXPECT_EQ(at_b.entries[1].text, "event two");
  EXPECT_LT(at_b.entries[0].id, at_b.entries[1].id);

  EXPECT_EQ(a->NextSerial(1, 2000ms), 1);
  EXPECT_EQ(b->NextSerial(1, 2000ms), 2);
  EXPECT_EQ(a->NextSerial(10, 2000ms), 10);  // never below the position's floor
  b->SetSerial(20);
  // The set goes before the next question on B's own connection.
  EXPECT_EQ(b->NextSerial(1, 2000ms), 21);
}

TEST_F(RedisStationNetTest, ARefusedPasswordIsSaidAndNothingIsJoined) {
  auto wrong = Position("A", "not-the-password");
  NetChanges changes;
  ASSERT_TRUE(WaitForChanges(*wrong, changes, [](const NetChanges& c) { return !c.notes.empty(); }));
  EXPECT_EQ(changes.notes[0], "ZVKLOG_NET: the server refused the password");
  EXPECT_FALSE(changes.connected);
  EXPECT_EQ(wrong->NextSerial(1, 200ms), std::nullopt);
  EXPECT_EQ(wrong->ServerName().find("not-the-password"), std::string::npos);
}

TEST_F(RedisStationNetTest, WhatIsSentWhileTheServerIsAwayArrivesOnceItIsBack) {
  auto a = Position("A");
  auto b = Position("B");
  NetChanges at_a, at_b;
  ASSERT_TRUE(WaitForChanges(*a, at_a, [](const NetChanges& c) { return c.connected && c.caught_up; }));
  ASSERT_TRUE(WaitForChanges(*b, at_b, [](const NetChanges& c) { return c.connected && c.caught_up; }));
  server_.Stop();
  ASSERT_TRUE(WaitForChanges(*a, at_a, [](const NetChanges& c) { return !c.connected; }));
  EXPECT_EQ(a->NextSerial(1, 2000ms), std::nullopt);
  a->Send("logged while away");
  ASSERT_TRUE(server_.Start());
  ASSERT_TRUE(WaitForChanges(*b, at_b, [](const NetChanges& c) { return c.entries.size() == 1; }));
  EXPECT_EQ(at_b.entries[0].text, "logged while away");
  ASSERT_TRUE(WaitForChanges(*a, at_a, [](const NetChanges& c) { return c.connected && c.entries.size() == 1; }));
}

}  // namespace
}  // namespace zvk::e2e
