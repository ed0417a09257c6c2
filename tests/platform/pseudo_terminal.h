#pragma once
// A pseudo-terminal of a given size: the console writes to its terminal
// side, and a test or benchmark reads back every byte from the other side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zvk::platform::term {

class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    fcntl(master_, F_SETFL, O_NONBLOCK);
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
  }
  ~PseudoTerminal() {
    if (out_) std::fclose(out_);
    if (in_) std::fclose(in_);
    for (int fd : {slave_, master_})
      if (fd >= 0) close(fd);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return out_ && in_; }
  std::FILE* out() const { return out_; }
  std::FILE* in() const { return in_; }
  int terminal_fd() const { return slave_; }

  // What was written since the last call and has arrived by now.
  std::string Available() {
    std::string bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }

  // What was written since the last call, once nothing more has come for
  // 20 ms (the kernel passes output on asynchronously).
  std::string Output() {
    std::string bytes;
    char buffer[65536];
    pollfd fd{master_, POLLIN, 0};
    while (poll(&fd, 1, 20) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
};

}  // namespace zvk::platform::term
