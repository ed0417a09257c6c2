#include "platform/term/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace zvk::platform::term {
namespace {

// xterm: Alt as an ESC prefix, modified keys as sequences (tmux: extended keys).
constexpr char kKeyModes[] = "\x1b[?1036h\x1b[>4;1m";
constexpr char kKeyModesOff[] = "\x1b[?1036l\x1b[>4m";

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// A signal handler can reach no object: this one pointer is the process's
// only link from the handlers to the session's restore data.
std::atomic<EmergencyRestore*> g_emergency{nullptr};

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void RestoreFromSignal(EmergencyRestore& e) {
  if (e.release_keying) e.release_keying(e.keying_context);
  WriteAll(e.terminal_fd, e.reset, e.reset_length);
  if (e.have_saved) tcsetattr(e.terminal_fd, TCSANOW, &e.saved);
}

void OnEndingSignal(int signal_number) {
  const int saved_errno = errno;
  if (EmergencyRestore* e = g_emergency.exchange(nullptr)) RestoreFromSignal(*e);
  errno = saved_errno;
  // The default action, now that the terminal is back: a crash signal
  // strikes again when the handler returns, the others are delivered then.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void OnResize(int) {
  const int saved_errno = errno;
  if (EmergencyRestore* e = g_emergency.load()) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(e->resize_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = signal_number == SIGWINCH ? SA_RESTART : 0;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

TerminalSession::TerminalSession(int fd) {
  state_.terminal_fd = fd;
  state_.have_saved = tcgetattr(fd, &state_.saved) == 0;
  if (pipe2(state_.resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) state_.resize_pipe[0] = state_.resize_pipe[1] = -1;
  g_emergency.store(&state_);
  for (int s : kEndingSignals) Handle(s, OnEndingSignal);
  Handle(SIGWINCH, OnResize);
}

TerminalSession::~TerminalSession() {
  Restore();
  for (int& fd : state_.resize_pipe)
    if (fd >= 0) close(fd);
}

void TerminalSession::AddResetBytes(const char* bytes) {
  const std::size_t length = std::strlen(bytes);
  if (state_.reset_length + length > sizeof state_.reset) return;
  std::memcpy(state_.reset + state_.reset_length, bytes, length);
  state_.reset_length += length;
}

void TerminalSession::Start() {
  if (state_.have_saved) {
    termios raw = state_.saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(state_.terminal_fd, TCSANOW, &raw);
  }
  WriteAll(state_.terminal_fd, kKeyModes, sizeof kKeyModes - 1);
  AddResetBytes(kKeyModesOff);
  started_ = true;
}

void TerminalSession::Restore() {
  if (restored_) return;
  restored_ = true;
  g_emergency.store(nullptr);
  for (int s : kEndingSignals) signal(s, SIG_DFL);
  signal(SIGWINCH, SIG_DFL);
  if (state_.release_keying) state_.release_keying(state_.keying_context);
  if (started_) WriteAll(state_.terminal_fd, kKeyModesOff, sizeof kKeyModesOff - 1);
  if (state_.have_saved) tcsetattr(state_.terminal_fd, TCSANOW, &state_.saved);
}

}  // namespace zvk::platform::term
