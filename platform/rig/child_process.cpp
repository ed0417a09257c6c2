#include "platform/rig/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>

namespace zvk::platform::rig {
namespace {

using namespace std::chrono_literals;

constexpr int kNicer = 10;

// What the child does between fork and exec: async-signal-safe calls only,
// since the parent has other threads.
[[noreturn]] void BecomeProgram(const char* program, char* const* argv, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent ended before the line above: nobody would end this child.
  if (getppid() != parent) _exit(127);
  setpgid(0, 0);
  // Below us: a helper that spins never takes the CPU from the keyer.
  [[maybe_unused]] const int niceness = nice(kNicer);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Handlers are reset by exec; ignored signals (SIGPIPE) would stay ignored.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  for (int s = 1; s < NSIG; ++s) sigaction(s, &default_action, nullptr);
  const int null = open("/dev/null", O_RDWR);
  if (null < 0) _exit(127);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  close_range(3, ~0U, 0);
  execv(program, argv);
  _exit(127);
}

}  // namespace

std::optional<std::filesystem::path> FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return std::filesystem::path(name);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const auto colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  // Everything the child needs is made before the fork.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string program_text = program.string();
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "cannot start " + program_text);
  if (pid_ == 0) BecomeProgram(program_text.c_str(), argv.data(), parent);
  // Also from this side, so that a signal sent to the group right after the
  // fork cannot miss the child.
  setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() { End(); }

bool ChildProcess::Running() {
  if (ended_) return false;
  int status = 0;
  pid_t reaped = waitpid(pid_, &status, WNOHANG);
  while (reaped < 0 && errno == EINTR) reaped = waitpid(pid_, &status, WNOHANG);
  if (reaped == 0) return true;
  ended_ = true;
  return false;
}

std::chrono::nanoseconds ChildProcess::CpuTime() const {
  clockid_t clock{};
  timespec used{};
  if (ended_ || clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &used) != 0) return {};
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

void ChildProcess::End(std::chrono::milliseconds grace) {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  constexpr auto kLook = 5ms;
  for (auto waited = 0ms; waited < grace && Running(); waited += kLook) std::this_thread::sleep_for(kLook);
  if (!Running()) return;
  kill(pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  ended_ = true;
}

}  // namespace zvk::platform::rig
