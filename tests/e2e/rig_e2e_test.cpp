// The real zvklog against a real hamlib server: rigctld with hamlib's dummy
// radio on a loopback port of its own, moved and read with rigctl as another
// program of the station would. The band follows the VFO, a QSO carries the
// radio's frequency, Alt+V tunes the radio, and a rigctld that dies shows
// "RIG?" while typing and logging go on, until it is back. A radio on a CAT
// port is read by zvklog's own rigctld child: started again when it dies,
// gone whichever way zvklog ends, and line noise on the CAT port (which
// crashes hamlib) crashes only the child, never zvklog or its keying.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/keying_shim.h"
#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// A socket bound to a loopback port of its own; the port in `port`.
int BoundLoopbackSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// A loopback port that nothing listens on now.
int FreeLoopbackPort() {
  int port = 0;
  close(BoundLoopbackSocket(port));
  return port;
}

// rigctld -m 1 on 127.0.0.1:port, ended with the object.
class Rigctld {
 public:
  explicit Rigctld(int port) : port_(port) { Start(); }
  ~Rigctld() { Kill(); }
  Rigctld(const Rigctld&) = delete;
  Rigctld& operator=(const Rigctld&) = delete;

  void Start() {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string port = std::to_string(port_);
      freopen("/dev/null", "w", stderr);
      execlp("rigctld", "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", port.c_str(), nullptr);
      _exit(127);
    }
    // Listening once rigctl gets an answer.
    for (int i = 0; i < 100 && Rigctl("f").empty(); ++i) std::this_thread::sleep_for(50ms);
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  // rigctl's first line of output for the command words, empty when it failed.
  std::string Rigctl(const std::string& command) const {
    const std::string line = "rigctl -m 2 -r 127.0.0.1:" + std::to_string(port_) + " " + command + " 2>/dev/null";
    FILE* out = popen(line.c_str(), "r");
    if (!out) return {};
    char text[256] = {};
    const bool read = std::fgets(text, sizeof text, out) != nullptr;
    const int status = pclose(out);
    std::string answer = read && status == 0 ? text : "";
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }

 private:
  int port_;
  pid_t pid_ = 0;
};

// The text of one screen row (from 1) of a capture.
std::string Row(const std::string& capture, int row) {
  std::size_t begin = 0;
  for (int r = 1; r < row && begin != std::string::npos; ++r) {
    begin = capture.find('\n', begin);
    if (begin != std::string::npos) ++begin;
  }
  if (begin == std::string::npos) return {};
  return capture.substr(begin, capture.find('\n', begin) - begin);
}

// zvklog with rigctld on the loopback port as its radio.
std::string WithRigctld(int port) {
  return "env ZVKLOG_RIG=rigctld:127.0.0.1:" + std::to_string(port) + " " + Quoted(ZVKLOG_BINARY);
}

// The previous setup taken, then the operating screen.
void ToOperatingScreen(TmuxSession& tmux) {
  TakePreviousSetup(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  WaitForOperatingScreen(tmux);
}

// Polls until rigctl reads the frequency back.
bool WaitForRigFrequency(const Rigctld& rig, const std::string& hertz) {
  for (int i = 0; i < 200; ++i) {
    if (rig.Rigctl("f") == hertz) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(Rig, BandFollowsTheVfoTheLogTakesItsFrequencyAndALostRigctldIsRetried) {
  const int port = FreeLoopbackPort();
  Rigctld rig(port);
  ASSERT_EQ(rig.Rigctl("M CW 500"), "") << "rigctld does not answer";
  ASSERT_EQ(rig.Rigctl("F 7030000"), "");

  TempFolder folder;
  PrepareFolder(folder, QsoLines(1));
  TmuxSession tmux(folder.path(), WithRigctld(port));
  ToOperatingScreen(tmux);
  if (HasFatalFailure()) return;

  // The band follows the radio's VFO.
  ASSERT_TRUE(tmux.WaitForText("7030")) << tmux.Capture();
  ASSERT_EQ(rig.Rigctl("F 21025000"), "");
  ASSERT_TRUE(tmux.WaitForText("21025")) << tmux.Capture();
  EXPECT_NE(Row(tmux.Capture(), 21).find(" 21  CW "), std::string::npos) << tmux.Capture();

  // A QSO logged now carries the radio's frequency.
  tmux.SendKeys(KeysOfQsos(1, 1));
  std::vector<std::string> qsos = WaitForQsos(folder, 2);
  ASSERT_EQ(qsos.size(), 2u);
  EXPECT_EQ(qsos[1].substr(0, 14), "QSO: 21025 CW ");

  // Alt+V: the radio goes to the lower band, which it has not been on, at
  // its CW start.
  tmux.SendKeys({"M-v"});
  EXPECT_TRUE(WaitForRigFrequency(rig, "14025000")) << rig.Rigctl("f");
  EXPECT_TRUE(tmux.WaitForText("14025")) << tmux.Capture();

  // rigctld dies: "RIG?", and the operator goes on logging.
  rig.Kill();
  ASSERT_TRUE(tmux.WaitForText("RIG?")) << tmux.Capture();
  tmux.SendKeys(KeysOfQsos(2, 2));
  qsos = WaitForQsos(folder, 3);
  ASSERT_EQ(qsos.size(), 3u);
  EXPECT_EQ(qsos[2].substr(0, 14), "QSO: 14000 CW ") << "a lost radio's last frequency is no QSO's";

  // Back again: reconnected within the retry time.
  rig.Start();
  ASSERT_EQ(rig.Rigctl("F 14030000"), "");
  EXPECT_TRUE(tmux.WaitForText("14030")) << tmux.Capture();
  EXPECT_FALSE(tmux.Capture().find("RIG?") != std::string::npos) << tmux.Capture();
}

// A server that takes every connection and answers each command with the
// given text (none: it never answers), on a thread of its own.
class OddServer {
 public:
  explicit OddServer(std::string answer) : answer_(std::move(answer)), listener_(BoundLoopbackSocket(port_)) {
    listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~OddServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
    for (int fd : clients_) close(fd);
  }
  int port() const { return port_; }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      clients_.push_back(client);
      if (answer_.empty()) continue;
      // One client at a time is enough: the rig thread opens one connection.
      char request[256];
      while (read(client, request, sizeof request) > 0)
        if (write(client, answer_.data(), answer_.size()) < 0) break;
    }
  }

  std::string answer_;
  int port_ = 0;
  int listener_;
  std::vector<int> clients_;
  std::thread thread_;
};

// A rigctld that never answers, or answers garbage: the rig thread waits in
// hamlib's time-outs or gives up on the answers, while typing, logging and
// quitting go on.
TEST(Rig, ServerThatNeverAnswersOrAnswersGarbageBlocksNeitherTypingNorQuitting) {
  for (const char* answer : {"", "garbage 99999999999999999999 -1.5e308\nRPRT x\n"}) {
    OddServer server(answer);
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));
    TmuxSession tmux(folder.path(), WithRigctld(server.port()));
    ToOperatingScreen(tmux);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(tmux.WaitForText("RIG?")) << tmux.Capture();
    tmux.SendKeys(KeysOfQsos(1, 1));
    const std::vector<std::string> qsos = WaitForQsos(folder, 2);
    ASSERT_EQ(qsos.size(), 2u) << answer;
    EXPECT_EQ(qsos[1].substr(0, 14), "QSO: 14000 CW ") << answer;
    tmux.SendKeys({"M-q"});
    ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
    tmux.SendKeys({"y"});
    EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0)) << answer;
  }
}

// A value of ZVKLOG_RIG that names no radio, or a radio on a CAT port
// without rigctld to read it: one message at start-up, then the program
// works without a rig.
TEST(Rig, BadChoiceIsOneMessageAndNoRig) {
  struct Case {
    const char* environment;
    const char* message;
  } cases[] = {{"ZVKLOG_RIG=3073:ttyUSB0", "the device is no path such as /dev/ttyUSB0"},
               {"PATH=/nonexistent ZVKLOG_RIG=3073:/dev/tty", "libhamlib-utils) is not installed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));
    TmuxSession tmux(folder.path(), std::string("env ") + c.environment + " " + Quoted(ZVKLOG_BINARY));
    TakePreviousSetup(tmux);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tmux.WaitForText(c.message)) << tmux.Capture();
    tmux.SendKeys({"Enter"});
    WaitForOperatingScreen(tmux);
    if (HasFatalFailure()) return;
    tmux.SendKeys(KeysOfQsos(1, 1));
    const std::vector<std::string> qsos = WaitForQsos(folder, 2);
    ASSERT_EQ(qsos.size(), 2u);
    EXPECT_EQ(qsos[1].substr(0, 14), "QSO: 14000 CW ");
    EXPECT_EQ(Row(tmux.Capture(), 1).substr(49, 10), std::string(10, ' '));
  }
}

// A pseudo-terminal as the radio's CAT port; with `flood` its other side
// writes random bytes as fast as the port takes them, on a thread of its own.
class CatPort {
 public:
  explicit CatPort(bool flood) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    termios modes{};
    tcgetattr(slave_, &modes);
    cfmakeraw(&modes);
    tcsetattr(slave_, TCSANOW, &modes);
    device_ = ttyname(slave_);
    fcntl(master_, F_SETFL, O_NONBLOCK);
    if (flood) thread_ = std::thread([this] { Flood(); });
  }
  ~CatPort() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : {master_, slave_})
      if (fd >= 0) close(fd);
  }
  CatPort(const CatPort&) = delete;
  CatPort& operator=(const CatPort&) = delete;

  const std::string& device() const { return device_; }
  long long written() const { return written_; }

 private:
  void Flood() {
    std::mt19937_64 random(20261231);
    std::vector<unsigned char> noise(1 << 16);
    while (!stop_) {
      for (auto& byte : noise) byte = static_cast<unsigned char>(random());
      pollfd out{master_, POLLOUT, 0};
      if (poll(&out, 1, 50) <= 0) continue;
      const ssize_t n = write(master_, noise.data(), noise.size());
      if (n > 0) written_ += n;
    }
  }

  int master_ = -1;
  int slave_ = -1;  // held, so that the port stays while rigctld comes and goes
  std::string device_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> written_{0};
  std::thread thread_;
};

// A process's field of /proc/PID/stat (1-based, as proc(5) counts them);
// empty when the process is gone.
std::string StatField(int pid, int field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const auto name_end = stat.rfind(')');
  if (name_end == std::string::npos) return {};
  std::istringstream rest(stat.substr(name_end + 2));
  std::string value;
  for (int f = 3; f <= field && rest >> value; ++f) {
  }
  return value;
}

bool IsRigctld(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(in, name);
  // A zombie that nobody reaps is gone as a radio reader, and would be reaped by init.
  return name == "rigctld" && StatField(pid, 3) != "Z";
}

// The rigctld children of the process, 0 for none.
int RigctldChildOf(int parent) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::stoi(name);
    if (StatField(pid, 4) == std::to_string(parent) && IsRigctld(pid)) return pid;
  }
  return 0;
}

// Polls the condition every 20 ms; false when the timeout passed first.
template <typename Condition>
bool PollUntil(std::chrono::seconds timeout, Condition condition) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Polls until the process has a rigctld child other than `other`; 0 when
// none came within the time.
int WaitForRigctldChild(int parent, int other, std::chrono::seconds timeout) {
  int pid = 0;
  const bool came = PollUntil(timeout, [&] {
    pid = RigctldChildOf(parent);
    return pid != 0 && pid != other;
  });
  return came ? pid : 0;
}

// Polls until the process is gone (a zombie counts as gone).
bool WaitUntilGone(int pid, std::chrono::seconds timeout) {
  return PollUntil(timeout, [pid] { return !IsRigctld(pid); });
}

// ZVKLOG_RIG=MODEL:DEVICE: zvklog's own rigctld reads hamlib's dummy radio
// (at 145 MHz, outside the contest bands); a child that dies is started
// again, "RIG?" meanwhile; and the child ends with zvklog, whichever way.
TEST(Rig, OwnRigctldIsStartedAgainWhenItDiesAndEndsWithZvklog) {
  for (int way_out : {0, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(way_out == 0 ? "Alt+Q" : strsignal(way_out));
    CatPort cat(/*flood=*/false);
    TempFolder folder;
    PrepareFolder(folder, QsoLines(1));
    TmuxSession tmux(folder.path(), "env ZVKLOG_RIG=1:" + cat.device() + " " + Quoted(ZVKLOG_BINARY));
    ToOperatingScreen(tmux);
    if (HasFatalFailure()) return;
    const int zvklog = tmux.ProcessId();
    const int first = WaitForRigctldChild(zvklog, 0, 10s);
    ASSERT_NE(first, 0);
    ASSERT_TRUE(tmux.WaitForText("145000 OUT")) << tmux.Capture();
    // Its own process group: the terminal's signals are zvklog's alone.
    EXPECT_EQ(StatField(first, 5), std::to_string(first));

    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_TRUE(tmux.WaitForText("RIG?")) << tmux.Capture();
    const int second = WaitForRigctldChild(zvklog, first, 10s);
    ASSERT_NE(second, 0);
    EXPECT_TRUE(tmux.WaitForText("145000 OUT")) << tmux.Capture();

    if (way_out == 0) {
      tmux.SendKeys({"M-q"});
      ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
      tmux.SendKeys({"y"});
      EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0));
    } else {
      ASSERT_EQ(kill(zvklog, way_out), 0);
      EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(128 + way_out));
    }
    EXPECT_TRUE(WaitUntilGone(second, 5s)) << "the rigctld child outlived zvklog";
  }
}

// Every rigctld child the process starts, as seen every 10 ms by a thread
// of its own: even one that lives a moment is seen.
class ChildWatch {
 public:
  explicit ChildWatch(int parent) : thread_([this, parent] { Watch(parent); }) {}
  ~ChildWatch() {
    stop_ = true;
    thread_.join();
  }
  std::set<int> Seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  // Polls until `count` children were seen.
  bool WaitForChildren(std::size_t count, std::chrono::seconds timeout) {
    return PollUntil(timeout, [&] { return Seen().size() >= count; });
  }

 private:
  void Watch(int parent) {
    while (!stop_) {
      if (const int pid = RigctldChildOf(parent)) {
        std::lock_guard lock(mutex_);
        seen_.insert(pid);
      }
      std::this_thread::sleep_for(10ms);
    }
  }

  std::mutex mutex_;
  std::set<int> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// CPU seconds of the process itself and of its children it has reaped.
struct CpuSeconds {
  double own = 0, children = 0;
};
CpuSeconds CpuOf(int pid) {
  const double tick = 1.0 / double(sysconf(_SC_CLK_TCK));
  auto field = [&](int f) { return std::atof(StatField(pid, f).c_str()) * tick; };
  return {field(14) + field(15), field(16) + field(17)};
}

// How long the flood goes on: ZVKLOG_CAT_FLOOD_SECONDS (the benchmark's
// minute), else until the first child was started again.
// The unit of the station folder's 28 WpM.
constexpr std::chrono::nanoseconds kUnit{1'200'000'000 / 28};

std::chrono::seconds FloodTime() {
  const char* seconds = std::getenv("ZVKLOG_CAT_FLOOD_SECONDS");
  return std::chrono::seconds(seconds ? std::atoi(seconds) : 0);
}

// Line noise on the CAT port at MB/s: hamlib in the rigctld child crashes
// or spins on it and the child is started again, while zvklog goes on
// logging and keying, and the line is keyed for the messages alone.
TEST(Rig, LineNoiseOnTheCatPortCostsTheChildNotZvklog) {
  CatPort cat(/*flood=*/true);
  TempFolder folder;
  PrepareWithPort(folder, 1);
  folder.Write("port", "");
  TmuxSession tmux(folder.path(),
                   ShimmedCommand(folder, "ZVKLOG_COM1", "ZVKLOG_RIG=3073:" + cat.device() + ":19200"));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  const int zvklog = tmux.ProcessId();
  ChildWatch children(zvklog);
  ASSERT_TRUE(children.WaitForChildren(1, 10s));
  const auto start = std::chrono::steady_clock::now();
  const CpuSeconds cpu_before = CpuOf(zvklog);
  EXPECT_TRUE(tmux.WaitForText("RIG?")) << tmux.Capture();

  // Rounds of a QSO logged and a message keyed, until the noisy child died
  // or was ended for its CPU and another one was started, and the time is up.
  int rounds = 0;
  do {
    ++rounds;
    tmux.SendKeys(KeysOfQsos(rounds, rounds));
    ASSERT_EQ(WaitForQsos(folder, rounds).size(), std::size_t(rounds)) << tmux.Capture();
    SendByKeyboard(tmux, folder / "ioctls", "test", kUnit);
    if (HasFatalFailure()) return;
  } while (children.Seen().size() < 2 || std::chrono::steady_clock::now() - start < FloodTime());
  EXPECT_TRUE(children.WaitForChildren(2, 30s)) << "no rigctld started again";
  const CpuSeconds cpu_after = CpuOf(zvklog);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GT(cat.written(), 0) << "the flood did not flow";
  std::printf("CAT flood %.0f s: %.1f MB of noise; zvklog %.1f %% of a core, its rigctld children reaped %.1f %%; "
              "%zu children started; %d QSOs logged, %d messages keyed\n",
              seconds, double(cat.written()) / 1e6, 100 * (cpu_after.own - cpu_before.own) / seconds,
              100 * (cpu_after.children - cpu_before.children) / seconds, children.Seen().size(), rounds, rounds);

  Quit(tmux);
  for (int pid : children.Seen()) EXPECT_TRUE(WaitUntilGone(pid, 5s)) << "a rigctld child outlived zvklog";
  const auto line = LineOf(ReadIoctls(folder / "ioctls"));
  EXPECT_EQ(KeyedMessages(line, kUnit),
            std::vector<std::string>(std::size_t(rounds), "TEST "));
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.back().state, platform::LineState::Idle);
}

}  // namespace
}  // namespace zvk::e2e
