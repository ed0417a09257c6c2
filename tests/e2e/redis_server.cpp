/*
 * Runs redis-server as a child process on a loopback port. The constructor picks the port and
 * writes the configuration once; Start launches the server on that file and polls until it
 * answers, and Stop ends and reaps it. Port, folder and configuration outlive the child, so Start
 * after Stop finds the same data again.
 */
#include "e2e/redis_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// A port nobody listens on now: the kernel's choice for a socket bound to 0.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // The kernel chose the port during bind, so it has to be read back from the socket.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Whether the server takes connections and answers (NOAUTH is an answer).
bool Answers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(port);
  bool answered = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    constexpr char kPing[] = "PING\r\n";
    char reply[64];
    // The size less one leaves out the string's terminating NUL; a single byte of reply is enough.
    answered = write(fd, kPing, sizeof kPing - 1) == sizeof kPing - 1 && read(fd, reply, sizeof reply) > 0;
  }
  close(fd);
  return answered;
}

}  // namespace

bool RedisServerInstalled() { return std::system("command -v redis-server >/dev/null 2>&1") == 0; }

RedisServer::RedisServer(std::filesystem::path folder, std::string password)
    : folder_(std::move(folder)), port_(FreePort()) {
  // The password stands in the configuration file, not on a command line.
  std::ofstream config(folder_ / "redis.conf");
  // With snapshots off, the append-only file alone carries the data over a restart; daemonize no
  // keeps the forked pid the server's own.
  config << "port " << port_ << "\nbind 127.0.0.1\ndir " << folder_.string()
         << "\nappendonly yes\nappendfsync always\nsave \"\"\ndaemonize no\nrequirepass " << password << "\n";
}

RedisServer::~RedisServer() { Stop(); }

bool RedisServer::Start() {
  const std::string config = (folder_ / "redis.conf").string();
  const std::string log = (folder_ / "redis.out").string();
  pid_ = fork();
  if (pid_ == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execlp("redis-server", "redis-server", config.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied from
    // the test.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Answers(port_)) return true;
    // A child that died early is reaped here, and the zeroed pid_ keeps Stop from signalling it.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = 0;
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
  // On a timeout pid_ stays set, so Stop can still end the child.
  return false;
}

void RedisServer::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waits for the exit, so the next Start does not meet the old process on its port.
  waitpid(pid_, nullptr, 0);
  pid_ = 0;
}

std::string RedisServer::Address(const std::string& name) const {
  return "redis://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

}  // namespace zvk::e2e
