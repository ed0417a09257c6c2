#pragma once
// A parallel port keeps its control register when the process that set it
// dies: after SIGKILL or a crash no handler runs, and the kernel leaves the
// lines as they were, the transmitter keyed. The guardian is a small process
// forked before any thread is started and before the terminal and its signal
// handlers are taken. zvklog hands it a copy of the port's descriptor, and
// when zvklog is gone the guardian writes the port's idle value and releases
// it. It learns that from its end of a socket pair, which reads end-of-file
// once every descriptor of zvklog's end is closed: when the process has
// ended, whichever way, with no race against the fork and whichever thread
// forked it.
#include <sys/types.h>

namespace zvk::platform::keying {

class PortGuardian {
 public:
  // Forks the guardian. Where that is refused there is none, and keying
  // works as without it.
  PortGuardian();
  // The guardian ends (having let go of any port it held) and is waited for.
  ~PortGuardian();
  PortGuardian(const PortGuardian&) = delete;
  PortGuardian& operator=(const PortGuardian&) = delete;

  // The guardian holds a copy of the claimed ppdev descriptor fd (in place of
  // one it held) and writes idle_value to its control register once zvklog
  // has ended.
  void Guard(int fd, unsigned char idle_value);
  // The guardian lets go of the port without touching it: zvklog released it.
  void Forget();

 private:
  int socket_ = -1;
  pid_t pid_ = -1;
};

}  // namespace zvk::platform::keying
