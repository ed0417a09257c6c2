#pragma once
// hamlib out of the process: for a radio on a CAT port, a rigctld of our
// own on a loopback port does the reading of the line, which is outside
// input that hamlib may crash on, and the rig thread talks to it as to any
// rigctld. A child that dies or spins is started again after a back-off
// (ChildLife), on a new free port each time.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/rig/child_life.h"
#include "platform/rig/child_process.h"
#include "platform/rig/rig_choice.h"

namespace zvk::platform::rig {

// rigctld -m MODEL -r DEVICE [-s BAUD] -T 127.0.0.1 -t PORT (argv[0] first).
std::vector<std::string> RigctldArguments(const RigChoice& radio, int port);

// A TCP socket bound to a loopback port of its own (close-on-exec), its
// port in `port`; -1 when none could be had.
int BoundLoopbackSocket(int& port);
// A loopback TCP port that nothing listens on now; 0 when none could be had.
int FreeLoopbackPort();

class RigctldChild {
 public:
  using Instant = ChildLife::Instant;

  RigctldChild(RigChoice radio, std::filesystem::path program, ChildLifeRules rules = {});

  // Whether a child runs within its CPU budget now. One that ended is
  // reaped, one over its budget ended; either is an end of its life.
  bool Check(Instant now);
  // When the next child may start.
  Instant NextStart() const { return life_.NextStart(); }
  // A new child on a new free port; one that cannot start counts as ended.
  void Start(Instant now);
  // The running child ended; no new one until Start.
  void End();

  // The network model's choice that reaches the running child.
  RigChoice Address() const;
  // The running child's process id, 0 when none runs.
  pid_t pid() const;
  const ChildLife& life() const { return life_; }

 private:
  RigChoice radio_;
  std::filesystem::path program_;
  ChildLife life_;
  std::unique_ptr<ChildProcess> child_;
  int port_ = 0;
};

}  // namespace zvk::platform::rig
