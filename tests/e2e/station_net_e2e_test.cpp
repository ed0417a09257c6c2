// Two real zvklog in tmux, positions A and B of one station, each in a
// station folder of its own, sharing their log on a real redis-server of
// the test's own: QSOs, serial numbers and edits reach the other position;
// a position killed and started again, and the server stopped and started
// again, lose and double nothing.
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/redis_server.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

constexpr const char* kPassword = "station-secret-7";
constexpr auto kNetTimeout = 15s;

// The columns of a QSO line.
std::string Column(const std::string& line, std::size_t from, std::size_t width) {
  std::string text = line.size() >= from - 1 + width ? line.substr(from - 1, width) : "";
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
std::string FrequencyIn(const std::string& line) { return Column(line, 6, 5); }
std::string SentIn(const std::string& line) { return Column(line, 48, 8); }
std::string ReceivedIn(const std::string& line) { return Column(line, 74, 8); }

std::vector<std::string> QsosOf(const TempFolder& folder) { return ReadLog(folder, "RA3ABC.LOG").qsos; }

// Polls the file until the test holds; false after the timeout.
bool WaitForLog(const TempFolder& folder, const std::function<bool(const std::vector<std::string>&)>& test) {
  const auto deadline = std::chrono::steady_clock::now() + kNetTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (test(QsosOf(folder))) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}
bool WaitForQsoCount(const TempFolder& folder, std::size_t count) {
  return WaitForLog(folder, [count](const auto& qsos) { return qsos.size() == count; });
}

// The score of a log as the contest's rules give it, worked out here from
// the file alone: a call again on a band and mode is a dupe worth nothing;
// a member's QSO is worth 10 points and its number a multiplier once per
// band and mode; every other QSO of these stations (DL, another points
// group than the own RA) is worth 5.
struct Score {
  int cw = 0, ssb = 0, points = 0, multipliers = 0;
  bool operator==(const Score&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Score& s) {
  return out << s.cw << " CW, " << s.ssb << " SSB, " << s.points << " points, " << s.multipliers << " mults";
}

Score ScoreOf(const std::vector<std::string>& qsos) {
  Score score;
  std::set<std::string> worked, multipliers;
  for (const std::string& line : qsos) {
    const std::string band_mode = FrequencyIn(line) + Column(line, 12, 2);
    (Column(line, 12, 2) == "CW" ? score.cw : score.ssb) += 1;
    if (!worked.insert(CallIn(line) + "|" + band_mode).second) continue;
    const std::string received = ReceivedIn(line);
    if (received.starts_with("ZVK-")) {
      score.points += 10;
      if (multipliers.insert(received.substr(4) + "|" + band_mode).second) ++score.multipliers;
    } else {
      score.points += 5;
    }
  }
  return score;
}

// The TOTAL row of the score table on the screen.
Score ShownScore(TmuxSession& tmux) {
  std::istringstream pane(tmux.Capture());
  std::string line;
  while (std::getline(pane, line)) {
    const std::size_t total = line.find("TOTAL");
    if (total == std::string::npos) continue;
    Score score;
    std::istringstream numbers(line.substr(total + 5));
    numbers >> score.cw >> score.ssb >> score.points >> score.multipliers;
    return score;
  }
  return {};
}

std::string EnvironmentOf(int pid) {
  std::ifstream environ("/proc/" + std::to_string(pid) + "/environ");
  return std::string(std::istreambuf_iterator<char>(environ), {});
}

// A position of the station: zvklog in its folder, joined to the server.
class Position {
 public:
  Position(const TempFolder& folder, const RedisServer& server, std::string name)
      : folder_(folder), name_(std::move(name)) {
    tmux_ = std::make_unique<TmuxSession>(folder.path(), "env ZVKLOG_NET=" + server.Address("M4ST") +
                                                             " ZVKLOG_POSITION=" + name_ + " " +
                                                             Quoted(ZVKLOG_BINARY));
  }
  TmuxSession& tmux() { return *tmux_; }

  // The operating screen with the stream read: the position's name in the
  // log frame.
  void WaitUntilReady() {
    StartWithThePreviousSetup(*tmux_);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(tmux_->WaitForText("═ " + name_ + " ═", kNetTimeout)) << tmux_->Capture();
  }
  void Log(int n, const std::string& received) {
    tmux_->SendKeys({CallOf(n), "F12", received, "F12"});
  }
  // What the system shows of the process's environment.
  std::string Environment() { return EnvironmentOf(tmux_->ProcessId()); }
  // The same of its children (the keying port's guardian, forked first).
  std::string ChildrenEnvironment() {
    const int pid = tmux_->ProcessId();
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::string all;
    for (int child; children >> child;) all += EnvironmentOf(child);
    return all;
  }
  void Kill() {
    const int pid = tmux_->ProcessId();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(tmux_->WaitForExit(kScreenTimeout));
    tmux_.reset();
  }

 private:
  const TempFolder& folder_;
  std::string name_;
  std::unique_ptr<TmuxSession> tmux_;
};

class StationNet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RedisServerInstalled()) GTEST_FAIL() << "redis-server is not installed (scripts/packages.sh installs it)";
    // Through the environment, as an operator gives it: never on a command line.
    setenv("ZVKLOG_NET_PASSWORD", kPassword, 1);
    PrepareFolder(folder_a_, {});
    PrepareFolder(folder_b_, {});
    ASSERT_TRUE(server_.Start()) << server_folder_.Read("redis.out");
  }
  void TearDown() override {
    unsetenv("ZVKLOG_NET_PASSWORD");
    for (const TempFolder* folder : {&folder_a_, &folder_b_})
      for (const std::string& name : folder->FileNames())
        EXPECT_EQ(folder->Read(name).find(kPassword), std::string::npos) << "the password stands in " << name;
  }

  TempFolder folder_a_, folder_b_, server_folder_;
  RedisServer server_{server_folder_.path(), kPassword};
};

TEST_F(StationNet, QsosSerialNumbersAndEditsReachTheOtherPosition) {
  Position a(folder_a_, server_, "A"), b(folder_b_, server_, "B");
  a.WaitUntilReady();
  b.WaitUntilReady();
  if (HasFatalFailure()) return;

  // The password reached the server, and is gone from the process's environment.
  EXPECT_NE(a.Environment().find("ZVKLOG_POSITION=A"), std::string::npos);
  EXPECT_EQ(a.Environment().find(kPassword), std::string::npos);
  EXPECT_NE(a.ChildrenEnvironment().find("ZVKLOG_POSITION=A"), std::string::npos) << "no child to look at";
  EXPECT_EQ(a.ChildrenEnvironment().find(kPassword), std::string::npos);

  a.Log(1, "101");
  ASSERT_TRUE(WaitForQsoCount(folder_b_, 1)) << Listing(QsosOf(folder_b_));
  // Typed at B, A's QSO is a dupe there.
  b.tmux().SendLiteral(CallOf(1));
  EXPECT_TRUE(b.tmux().WaitForText("DUPE", kScreenTimeout)) << b.tmux().Capture();
  b.tmux().SendKeys({"M-w"});
  b.Log(2, "102");
  ASSERT_TRUE(WaitForQsoCount(folder_a_, 2));
  a.Log(3, "103");
  ASSERT_TRUE(WaitForQsoCount(folder_b_, 3));
  b.Log(4, "104");
  ASSERT_TRUE(WaitForQsoCount(folder_a_, 4)) << Listing(QsosOf(folder_a_));
  ASSERT_TRUE(WaitForQsoCount(folder_b_, 4));

  // One sequence: A, B, A, B sent consecutive numbers, whichever file is read.
  for (const TempFolder* folder : {&folder_a_, &folder_b_}) {
    const std::vector<std::string> qsos = QsosOf(*folder);
    std::map<std::string, int> sent;
    for (const std::string& line : qsos) sent[CallIn(line)] = std::stoi(SentIn(line));
    for (int n = 2; n <= 4; ++n) EXPECT_EQ(sent[CallOf(n)], sent[CallOf(1)] + n - 1) << Listing(qsos);
  }

  // B moves its newest QSO to 21 MHz in the log editor; A's file follows.
  b.tmux().SendKeys({"M-e", "Home", "2", "1", "Enter"});
  EXPECT_TRUE(WaitForLog(folder_a_, [](const auto& qsos) {
    for (const std::string& line : qsos)
      if (CallIn(line) == CallOf(4)) return FrequencyIn(line) == "21000";
    return false;
  })) << Listing(QsosOf(folder_a_));
  EXPECT_EQ(WithoutScores(QsosOf(folder_a_)), WithoutScores(QsosOf(folder_b_)));
}

TEST_F(StationNet, APositionKilledAndTheServerStoppedLoseAndDoubleNothing) {
  Position a(folder_a_, server_, "A");
  auto b = std::make_unique<Position>(folder_b_, server_, "B");
  a.WaitUntilReady();
  b->WaitUntilReady();
  if (HasFatalFailure()) return;
  a.Log(1, "101");
  b->Log(2, "102");
  ASSERT_TRUE(WaitForQsoCount(folder_a_, 2));
  ASSERT_TRUE(WaitForQsoCount(folder_b_, 2));

  // B is killed while A logs; started again, it catches up before it is ready.
  b->Kill();
  if (HasFatalFailure()) return;
  a.Log(3, "103");
  a.Log(4, "104");
  ASSERT_TRUE(WaitForQsoCount(folder_a_, 4));
  b = std::make_unique<Position>(folder_b_, server_, "B");
  b->WaitUntilReady();
  if (HasFatalFailure()) return;
  EXPECT_EQ(QsosOf(folder_b_).size(), 4u) << Listing(QsosOf(folder_b_));

  // The server goes away while both log, a member and a dupe among them.
  server_.Stop();
  ASSERT_TRUE(a.tmux().WaitForText("NET?", kNetTimeout)) << a.tmux().Capture();
  ASSERT_TRUE(b->tmux().WaitForText("NET?", kNetTimeout)) << b->tmux().Capture();
  a.Log(5, "ZVK12");
  a.Log(6, "106");
  b->Log(7, "ZVK12");
  b->Log(5, "108");
  ASSERT_TRUE(WaitForQsoCount(folder_a_, 6));
  ASSERT_TRUE(WaitForQsoCount(folder_b_, 6));
  ASSERT_TRUE(server_.Start());
  EXPECT_TRUE(WaitForQsoCount(folder_a_, 8)) << Listing(QsosOf(folder_a_));
  EXPECT_TRUE(WaitForQsoCount(folder_b_, 8)) << Listing(QsosOf(folder_b_));
  ASSERT_TRUE(a.tmux().WaitForText("═ A ═", kNetTimeout)) << a.tmux().Capture();
  ASSERT_TRUE(b->tmux().WaitForText("═ B ═", kNetTimeout)) << b->tmux().Capture();

  // The same QSOs in the station's order, each once; each position's
  // score is its file's.
  EXPECT_TRUE(WaitForLog(folder_a_, [&](const auto& qsos) { return qsos == QsosOf(folder_b_); }))
      << Listing(QsosOf(folder_a_)) << Listing(QsosOf(folder_b_));
  const std::vector<std::string> lines = WithoutScores(QsosOf(folder_a_));
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 8u) << Listing(lines);
  EXPECT_EQ(ShownScore(a.tmux()), ScoreOf(QsosOf(folder_a_))) << a.tmux().Capture();
  EXPECT_EQ(ShownScore(b->tmux()), ScoreOf(QsosOf(folder_b_))) << b->tmux().Capture();
  EXPECT_EQ(ScoreOf(QsosOf(folder_a_)), ScoreOf(QsosOf(folder_b_)));
}

}  // namespace
}  // namespace zvk::e2e

namespace zvk::e2e {
namespace {

TEST(StationNetSetting, ABadValueIsSaidOnceAndThePositionRunsAlone) {
  TempFolder folder;
  PrepareFolder(folder, {});
  TmuxSession tmux(folder.path(), "env ZVKLOG_NET=redis://127.0.0.1:99999 " + Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(tmux.WaitForText("ZVKLOG_NET: PORT is a number from 1 to 65535; running alone",
                               kScreenTimeout))
      << tmux.Capture();
  // Alone, the first serial number is asked for as ever.
  ASSERT_TRUE(tmux.WaitForText("Sent Nr:", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  WaitForOperatingScreen(tmux);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(tmux.Capture().find("NET?") != std::string::npos) << tmux.Capture();
  tmux.SendKeys({CallOf(1), "Tab", "101", "C-j"});
  EXPECT_EQ(CallsIn(WaitForQsos(folder, 1)), std::vector<std::string>{CallOf(1)});
  EXPECT_FALSE(folder.Exists("RA3ABC.NET"));
}

}  // namespace
}  // namespace zvk::e2e
