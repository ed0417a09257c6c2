// The rigctld child's life: the back-off and CPU rules on made-up times,
// the child process as the system sees it (descriptors, process group,
// signals, the kernel's kill when its thread ends), and the kept child with
// stand-in programs that die or spin in place of rigctld.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rig/child_life.h"
#include "platform/rig/child_process.h"
#include "platform/rig/hamlib_rig.h"
#include "platform/rig/rigctld_child.h"
#include "support/temp_folder.h"

namespace zvk::platform::rig {
namespace {

using namespace std::chrono_literals;
using Instant = ChildLife::Instant;

const Instant kStart = Instant{} + 1h;

// Polls the condition every 10 ms for up to the time.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds time = 5s) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(ChildLife, BackOffDoublesWithEachEndUpToTheLongestAndASteadyRunResetsIt) {
  ChildLife life;
  EXPECT_LE(life.NextStart(), kStart) << "the first child starts at once";
  struct Step {
    std::chrono::milliseconds ran;  // how long the child ran before it ended
    std::chrono::milliseconds back_off;
  } steps[] = {{2s, 500ms}, {2s, 1s},  {2s, 2s},  {2s, 4s},   {2s, 8s}, {2s, 16s},
               {2s, 30s},   {2s, 30s}, {60s, 500ms}, {59s, 1s}, {61s, 500ms}};
  Instant now = kStart;
  for (const Step& step : steps) {
    life.Started(now);
    now += step.ran;
    life.Ended(now);
    EXPECT_EQ(life.back_off(), step.back_off) << "after a run of " << step.ran.count() << " ms";
    EXPECT_EQ(life.NextStart(), now + step.back_off);
    now = life.NextStart();
  }
  EXPECT_EQ(life.starts(), 11);
}

TEST(ChildLife, CpuOverItsShareOfAWindowIsOverBudget) {
  struct Case {
    std::chrono::milliseconds at;     // since the start
    std::chrono::milliseconds cpu;    // the child's CPU time then
    bool over;
  } cases[] = {
      {1s, 1s, false},          // the window has not ended yet, however much it used
      {2s, 900ms, false},       // 45 % of a core
      {4s, 2'100ms, true},      // 60 % over the second window
      {6s, 2'200ms, false},     // 5 % over the third
      {6'500ms, 2'700ms, false} // a window half gone is not measured
  };
  ChildLife life;
  life.Started(kStart);
  for (const Case& c : cases)
    EXPECT_EQ(life.OverBudget(kStart + c.at, c.cpu), c.over) << "at " << c.at.count() << " ms";
}

TEST(RigctldArguments, CommandLineOfTheRadio) {
  EXPECT_EQ(RigctldArguments({3073, "/dev/ttyUSB0", 19200}, 40001),
            (std::vector<std::string>{"rigctld", "-m", "3073", "-r", "/dev/ttyUSB0", "-s", "19200", "-T", "127.0.0.1",
                                      "-t", "40001"}));
  // Without a baud rate the model's own.
  EXPECT_EQ(RigctldArguments({1, "/dev/serial/by-id/usb-0:1", 0}, 40002),
            (std::vector<std::string>{"rigctld", "-m", "1", "-r", "/dev/serial/by-id/usb-0:1", "-T", "127.0.0.1",
                                      "-t", "40002"}));
}

TEST(FindProgram, OnThePathOrAsItStands) {
  const auto sh = FindProgram("sh");
  ASSERT_TRUE(sh);
  EXPECT_EQ(access(sh->c_str(), X_OK), 0);
  EXPECT_FALSE(FindProgram("no-such-program-of-zvklog"));
  EXPECT_EQ(FindProgram("/opt/x/rigctld"), std::filesystem::path("/opt/x/rigctld"));
}

// Whether the child runs the program of that name now.
bool Runs(pid_t pid, const std::string& name) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string shown;
  return std::getline(comm, shown) && shown == name;
}

std::set<std::string> DescriptorsOf(pid_t pid) {
  std::set<std::string> links;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
    links.insert(fd.path().filename().string() + " " + std::filesystem::read_symlink(fd.path()).string());
  return links;
}

std::string StatusLine(pid_t pid, const std::string& key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key + ":")) return line.substr(key.size() + 1);
  return {};
}

// The child has /dev/null as its input and output and nothing else of
// ours, a process group of its own, a lower priority, no ignored or
// blocked signal.
TEST(ChildProcess, RunsApartFromUs) {
  const int ours = dup(STDOUT_FILENO);  // no close-on-exec
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  const auto sleep = FindProgram("sleep");
  ASSERT_TRUE(sleep);
  ChildProcess child(*sleep, {"sleep", "30"});
  sigaction(SIGPIPE, &before, nullptr);
  close(ours);
  ASSERT_TRUE(Eventually([&] { return Runs(child.pid(), "sleep"); }));
  EXPECT_EQ(DescriptorsOf(child.pid()), (std::set<std::string>{"0 /dev/null", "1 /dev/null", "2 /dev/null"}));
  EXPECT_EQ(getpgid(child.pid()), child.pid());
  errno = 0;
  EXPECT_EQ(getpriority(PRIO_PROCESS, child.pid()), std::min(getpriority(PRIO_PROCESS, 0) + 10, 19));
  EXPECT_EQ(StatusLine(child.pid(), "SigIgn"), "\t0000000000000000");
  EXPECT_EQ(StatusLine(child.pid(), "SigBlk"), "\t0000000000000000");
  EXPECT_TRUE(child.Running());
  child.End();
  EXPECT_FALSE(child.Running());
  EXPECT_NE(kill(child.pid(), 0), 0) << "reaped";
}

TEST(ChildProcess, EndsOfItselfOrIsEndedEvenWhenItIgnoresSigterm) {
  const auto sh = FindProgram("sh");
  ASSERT_TRUE(sh);
  ChildProcess ending(*sh, {"sh", "-c", "exit 3"});
  EXPECT_TRUE(Eventually([&] { return !ending.Running(); }));

  ChildProcess stubborn(*sh, {"sh", "-c", "trap '' TERM; while :; do :; done"});
  EXPECT_TRUE(Eventually([&] { return stubborn.CpuTime() > 0ns; })) << "its CPU time is seen";
  stubborn.End(50ms);
  EXPECT_FALSE(stubborn.Running());
  EXPECT_EQ(stubborn.CpuTime(), 0ns);

  ChildProcess missing("/no/such/program", {"rigctld"});
  EXPECT_TRUE(Eventually([&] { return !missing.Running(); }));
}

// The kernel ends the child when we die, however we die: here a process
// that started it leaves without ending it. The test takes the orphan in as
// its subreaper to see how it ended.
TEST(ChildProcess, DiesWithUs) {
  const auto sleep = FindProgram("sleep");
  ASSERT_TRUE(sleep);
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int pids[2];
  ASSERT_EQ(pipe(pids), 0);
  const pid_t starter = fork();
  if (starter == 0) {
    // Never deleted: nothing of ours ends the child.
    const pid_t child = (new ChildProcess(*sleep, {"sleep", "30"}))->pid();
    [[maybe_unused]] const auto written = write(pids[1], &child, sizeof child);
    Eventually([&] { return Runs(child, "sleep"); });
    _exit(0);
  }
  pid_t child = 0;
  ASSERT_EQ(read(pids[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  close(pids[0]);
  close(pids[1]);
  waitpid(starter, nullptr, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// A stand-in for rigctld in the folder: a shell script.
std::filesystem::path StandIn(const testing::TempFolder& folder, const std::string& body) {
  const auto path = folder.path() / "rigctld";
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

// A rigctld that dies at once is started again after a back-off that grows.
TEST(RigctldChild, OneThatDiesIsStartedAgainAfterAGrowingBackOff) {
  testing::TempFolder folder;
  RigctldChild child({3073, "/dev/ttyUSB0", 19200}, StandIn(folder, "exit 1"));
  EXPECT_FALSE(child.Check(Instant::clock::now())) << "none before the first start";
  std::vector<std::chrono::milliseconds> back_offs;
  for (int start = 0; start < 3; ++start) {
    child.Start(Instant::clock::now());
    EXPECT_NE(child.pid(), 0);
    EXPECT_NE(child.Address().port, "127.0.0.1:0");
    ASSERT_TRUE(Eventually([&] { return !child.Check(Instant::clock::now()); }));
    EXPECT_EQ(child.pid(), 0);
    back_offs.push_back(child.life().back_off());
  }
  EXPECT_EQ(back_offs, (std::vector<std::chrono::milliseconds>{500ms, 1s, 2s}));
  EXPECT_EQ(child.life().starts(), 3);
}

// One that spins is ended for its CPU and counts as an end.
TEST(RigctldChild, OneThatSpinsIsEnded) {
  testing::TempFolder folder;
  ChildLifeRules rules;
  rules.cpu_share = 0.2;
  rules.cpu_window = 200ms;
  RigctldChild child({3073, "/dev/ttyUSB0", 19200}, StandIn(folder, "while :; do :; done"), rules);
  child.Start(Instant::clock::now());
  const pid_t pid = child.pid();
  EXPECT_TRUE(Eventually([&] { return !child.Check(Instant::clock::now()); }));
  EXPECT_NE(kill(pid, 0), 0) << "ended and reaped";
  EXPECT_EQ(child.life().back_off(), 500ms);
}

// A listener on a loopback port that counts the connections it is asked
// for and closes each at once: a rigctld that is lost.
class ClosingListener {
 public:
  ClosingListener() : fd_(BoundLoopbackSocket(port_)) {
    listen(fd_, 16);
    thread_ = std::thread([this] {
      for (int client; (client = accept(fd_, nullptr, nullptr)) >= 0;) {
        ++connections_;
        close(client);
      }
    });
  }
  ~ClosingListener() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  int port_ = 0;  // before fd_, which is made with it
  int fd_;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A tuning asked for while the radio is lost waits for it: the rig thread
// tries again at its pace instead of at once, over and over.
TEST(HamlibRig, TuningAskedForWhileTheRadioIsLostDoesNotHurryTheRetries) {
  ClosingListener rigctld;
  HamlibRig rig("rigctld:127.0.0.1:" + std::to_string(rigctld.port()));
  ASSERT_TRUE(rig.Chosen());
  ASSERT_TRUE(Eventually([&] { return rigctld.connections() >= 1; }));
  rig.Tune({14'025'000, RigMode::Cw});
  std::this_thread::sleep_for(1s);
  EXPECT_LE(rigctld.connections(), 2);
  rig.Stop();
}

}  // namespace
}  // namespace zvk::platform::rig
