#pragma once
// The terminal's modes for the run: raw input (Ctrl+C, Ctrl+S, Ctrl+Y and
// Ctrl+J reach the program), ESC prefixes for Alt and xterm's modified keys
// asked for, and everything put back on every way out: a normal end, an
// exception that reaches main, SIGTERM, SIGHUP, SIGINT, SIGQUIT and the crash
// signals. SIGWINCH wakes the keyboard through a pipe.
#include <termios.h>

#include <cstddef>

namespace zvk::platform::term {

// What a signal handler needs to put the terminal back. It is written before
// the handlers are installed and only read by them, with async-signal-safe
// calls alone.
struct EmergencyRestore {
  int terminal_fd = -1;
  termios saved{};
  bool have_saved = false;
  char reset[256] = {};  // bytes that undo the terminal modes
  std::size_t reset_length = 0;
  int resize_pipe[2] = {-1, -1};  // SIGWINCH writes a byte to [1]
  // Releases the keying line; it must be async-signal-safe.
  void (*release_keying)(void* context) = nullptr;
  void* keying_context = nullptr;
};

class TerminalSession {
 public:
  // Saves the terminal's modes of fd and installs the signal handlers.
  explicit TerminalSession(int fd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Raw input and the key modes; call after the output library has set up.
  void Start();
  // Bytes the terminal must receive on exit besides the mode resets (the
  // output library's own exit strings).
  void AddResetBytes(const char* bytes);
  // Terminal modes back as saved, signal handlers removed. Safe to call twice.
  void Restore();

  int resize_fd() const { return state_.resize_pipe[0]; }
  EmergencyRestore& emergency() { return state_; }

 private:
  EmergencyRestore state_;
  bool started_ = false;
  bool restored_ = false;
};

}  // namespace zvk::platform::term
