#pragma once
// A helper program run as a child of ours, which cannot outlive us: the
// kernel sends it SIGKILL when we die, whatever kills us, SIGKILL included
// (PR_SET_PDEATHSIG; some kernels send it as soon as the thread that started
// it ends, so start it on a thread that lives as long as it). It runs 10
// nice levels below us, in a process group of its own (the terminal's
// signals are not its business), with its input and output on /dev/null,
// none of our other descriptors, the default signal actions and an empty
// signal mask. Ended and reaped with the object.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zvk::platform::rig {

// The program's path found on PATH as execvp would find it; none when it is
// not there. A name holding a slash is taken as it stands.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

class ChildProcess {
 public:
  // Starts program (a path) with the arguments (argv[0] first). Throws
  // std::system_error when no process can be made; a program that cannot
  // be run ends at once with code 127.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Whether it still runs; one that ended is reaped here.
  bool Running();
  // The CPU time it has used so far, user and system; zero once it ended.
  std::chrono::nanoseconds CpuTime() const;
  // SIGTERM, and SIGKILL if it has not ended within the grace time; reaped
  // before this returns. Safe to call twice.
  void End(std::chrono::milliseconds grace = std::chrono::milliseconds(200));

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace zvk::platform::rig
