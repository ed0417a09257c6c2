#pragma once
// A real redis-server of the test's own: on a free loopback port, with its
// own folder for its configuration, its append-only file and its output,
// persistence on (every write synced), a password, in the foreground as a
// child of the test. Stop ends it as a station's server ends (SIGTERM: it
// writes what it holds first); Start brings it back on the same port and
// folder with what it kept.
#include <filesystem>
#include <string>

namespace zvk::e2e {

// Whether redis-server is installed (the test command installs it).
bool RedisServerInstalled();

class RedisServer {
 public:
  RedisServer(std::filesystem::path folder, std::string password);
  ~RedisServer();
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  // Starts it and waits until it answers; false when it did not within
  // the timeout.
  bool Start();
  void Stop();
  int port() const { return port_; }
  // ZVKLOG_NET for a station log on it.
  std::string Address(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  int port_ = 0;
  int pid_ = 0;
};

}  // namespace zvk::e2e
