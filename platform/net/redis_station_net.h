#pragma once
// The station's shared log on a Redis server. Two threads of their own
// talk to it, each on its own connection: the reader takes the stream from
// its start with XREAD and then blocks in XREAD for what comes next (no
// CPU while nothing does), the writer sleeps until an event or a serial
// number is asked for and sends it. Each change is signalled on an eventfd
// that the keyboard's wait watches, so the program thread wakes for it
// without polling and never waits for the server (but NextSerial, a
// bounded moment). A lost server is tried again every second; events not
// yet taken by the server are kept and sent again. The password is held in
// memory only and never shown.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/net_choice.h"
#include "platform/platform.h"

namespace zvk::platform::net {

class RedisStationNet : public StationNet {
 public:
  // The values of ZVKLOG_NET, ZVKLOG_POSITION and ZVKLOG_NET_PASSWORD as
  // found (none: unset), and the host name for the default position.
  RedisStationNet(std::optional<std::string_view> net, std::optional<std::string_view> position,
                  std::optional<std::string_view> password, std::string_view host_name);
  ~RedisStationNet() override;
  RedisStationNet(const RedisStationNet&) = delete;
  RedisStationNet& operator=(const RedisStationNet&) = delete;

  // Ends both threads; a connection attempt under way is left to end on its
  // own (at most a second), so quitting never waits for it. Safe to call twice.
  void Stop();
  // Readable while a change waits; -1 without a server.
  int wake_fd() const;

  bool Chosen() const override { return choice_.has_value(); }
  std::string TakeProblem() override;
  std::string LogName() const override { return choice_ ? choice_->name : ""; }
  std::string ServerName() const override;
  std::string Position() const override { return position_; }
  void Join(const std::string& name) override;
  NetChanges TakeChanges() override;
  bool WaitCaughtUp(MonoTime deadline) override;
  void Send(const std::string& text) override;
  std::optional<long> NextSerial(long floor, Milliseconds wait) override;
  void SetSerial(long value) override;

 private:
  struct Shared;
  static void RunReader(Shared& shared);
  static void RunWriter(Shared& shared);

  std::optional<NetChoice> choice_;
  std::string position_;
  std::string problem_;
  std::shared_ptr<Shared> shared_;
  std::thread reader_, writer_;
};

}  // namespace zvk::platform::net
