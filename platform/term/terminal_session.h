#pragma once
// The terminal's modes for the run: raw input (Ctrl+C, Ctrl+S, Ctrl+Y and
// Ctrl+J reach the program), ESC prefixes for Alt and xterm's modified keys
// asked for, and everything put back on every way out: a normal end, an
// exception that reaches main, and every signal whose default action ends
// the process (SIGTERM, SIGHUP, the crash signals, SIGUSR1, SIGALRM, the
// real-time signals, ...). Each of those then takes the action it had
// before: the default one, or the handler that was there. SIGPIPE and
// SIGXFSZ are ignored, so a write into a closed pipe or past the file size
// limit fails with EPIPE or EFBIG and takes the program's own error path.
// SIGWINCH wakes the keyboard through a pipe.
#include <signal.h>
#include <termios.h>

#include <atomic>
#include <cstddef>

namespace zvk::platform::term {

// A function the restore runs first, on every way out, a signal's included
// (a keying line puts the transmitter back to idle there). It runs inside a
// signal handler, so it may make async-signal-safe calls only.
using RestoreHook = void (*)(void* context);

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
  std::atomic<RestoreHook> hook{nullptr};  // set last: its context is ready then
  void* hook_context = nullptr;
  // The actions the session's handlers replaced, by signal number.
  struct sigaction replaced[NSIG] = {};
  std::atomic<bool> restored{false};  // the terminal is back: restore once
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
  // hook(context) runs at the restore, before the terminal is put back,
  // once whichever way the program ends; one hook, a later one replaces it.
  void RunAtRestore(RestoreHook hook, void* context);

  int resize_fd() const { return state_.resize_pipe[0]; }

 private:
  EmergencyRestore state_;
  bool started_ = false;
  bool restored_ = false;
};

}  // namespace zvk::platform::term
