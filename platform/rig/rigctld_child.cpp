/*
 * Runs rigctld as a child on a loopback port and tells where to reach it. Once Check says no, the
 * caller waits until NextStart and calls Start, which does not look at the back-off itself. life_
 * hears of each start, of each end that Check finds and of each failed start; End alone leaves it
 * untouched.
 */
#include "platform/rig/rigctld_child.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace zvk::platform::rig {

std::vector<std::string> RigctldArguments(const RigChoice& radio, int port) {
  std::vector<std::string> arguments{"rigctld", "-m", std::to_string(radio.model), "-r", radio.port};
  if (radio.baud > 0) arguments.insert(arguments.end(), {"-s", std::to_string(radio.baud)});
  arguments.insert(arguments.end(), {"-T", "127.0.0.1", "-t", std::to_string(port)});
  return arguments;
}

int BoundLoopbackSocket(int& port) {
  port = 0;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // sin_port is still 0 from the initialiser, so the kernel picks a free port, and getsockname
  // reads back which one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

int FreeLoopbackPort() {
  int port = 0;
  const int fd = BoundLoopbackSocket(port);
  // The port has to be given up here so that rigctld can bind it itself.
  if (fd >= 0) close(fd);
  return port;
}

RigctldChild::RigctldChild(RigChoice radio, std::filesystem::path program, ChildLifeRules rules)
    : radio_(std::move(radio)), program_(std::move(program)), life_(rules) {}

bool RigctldChild::Check(Instant now) {
  if (!child_) return false;
  if (child_->Running() && !life_.OverBudget(now, child_->CpuTime())) return true;
  End();
  life_.Ended(now);
  return false;
}

void RigctldChild::Start(Instant now) {
  End();
  life_.Started(now);
  port_ = FreeLoopbackPort();
  try {
    if (port_ != 0) child_ = std::make_unique<ChildProcess>(program_, RigctldArguments(radio_, port_));
  } catch (const std::system_error&) {
    // No process now (too many of them): tried again after the back-off.
  }
  // Covers both a missing port and a failed launch, so a Started that brought no child is matched
  // by an Ended.
  if (!child_) life_.Ended(now);
}

void RigctldChild::End() { child_.reset(); }

RigChoice RigctldChild::Address() const {
  return RigChoice{kRigctldModel, "127.0.0.1:" + std::to_string(port_), 0};
}

pid_t RigctldChild::pid() const { return child_ ? child_->pid() : 0; }

}  // namespace zvk::platform::rig
