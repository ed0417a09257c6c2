#include "platform/term/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace zvk::platform::term {
namespace {

// xterm: Alt as an ESC prefix, modified keys as sequences (tmux: extended keys).
constexpr char kKeyModes[] = "\x1b[?1036h\x1b[>4;1m";
constexpr char kKeyModesOff[] = "\x1b[?1036l\x1b[>4m";

// The signals whose default action ends the process (Linux), but SIGKILL
// and SIGSTOP, which cannot be caught, and the two that are ignored; the
// real-time signals are added at run time.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT,
                                  SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

// Every signal the session changes the action of.
std::vector<int> SessionSignals() {
  std::vector<int> signals = EndingSignals();
  signals.insert(signals.end(), std::begin(kIgnoredSignals), std::end(kIgnoredSignals));
  signals.push_back(SIGWINCH);
  return signals;
}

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

void RunHook(EmergencyRestore& e) {
  if (RestoreHook hook = e.hook.load()) hook(e.hook_context);
}

void RestoreFromSignal(EmergencyRestore& e) {
  if (e.restored.exchange(true)) return;
  RunHook(e);
  WriteAll(e.terminal_fd, e.reset, e.reset_length);
  if (e.have_saved) tcsetattr(e.terminal_fd, TCSANOW, &e.saved);
}

// The terminal back first; then the signal takes the action it had before
// the session: that handler is put back and called, or the default action
// taken (a crash signal strikes again when the handler returns, the others
// are delivered then, as they are blocked while it runs).
void OnEndingSignal(int signal_number, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  EmergencyRestore* e = g_emergency.load();
  struct sigaction before {};
  before.sa_handler = SIG_DFL;
  if (e) {
    RestoreFromSignal(*e);
    before = e->replaced[signal_number];
  }
  sigaction(signal_number, &before, nullptr);
  if (before.sa_flags & SA_SIGINFO) {
    before.sa_sigaction(signal_number, info, context);
  } else if (before.sa_handler == SIG_DFL) {
    raise(signal_number);
  } else if (before.sa_handler != SIG_IGN) {
    before.sa_handler(signal_number);
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  if (EmergencyRestore* e = g_emergency.load()) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(e->resize_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

bool InheritedAsIgnored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

// Blocks the session's signals on this thread for its lifetime: none is
// handled halfway through a restore, and one that came meanwhile is
// delivered after it.
class SessionSignalsBlocked {
 public:
  SessionSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : SessionSignals()) sigaddset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SessionSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SessionSignalsBlocked(const SessionSignalsBlocked&) = delete;
  SessionSignalsBlocked& operator=(const SessionSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

TerminalSession::TerminalSession(int fd) {
  state_.terminal_fd = fd;
  state_.have_saved = tcgetattr(fd, &state_.saved) == 0;
  if (pipe2(state_.resize_pipe, O_CLOEXEC | O_NONBLOCK) != 0) state_.resize_pipe[0] = state_.resize_pipe[1] = -1;
  g_emergency.store(&state_);

  struct sigaction ending {};
  ending.sa_sigaction = OnEndingSignal;
  // On the thread's alternate stack: a crash may come from a stack with no
  // room left.
  ending.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&ending.sa_mask);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction resize {};
  resize.sa_handler = OnResize;
  resize.sa_flags = SA_RESTART;
  sigemptyset(&resize.sa_mask);

  for (int s : EndingSignals()) {
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (sigaction(s, nullptr, &state_.replaced[s]) != 0 || InheritedAsIgnored(state_.replaced[s])) continue;
    sigaction(s, &ending, nullptr);
  }
  for (int s : kIgnoredSignals) sigaction(s, &ignored, &state_.replaced[s]);
  sigaction(SIGWINCH, &resize, &state_.replaced[SIGWINCH]);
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

void TerminalSession::RunAtRestore(RestoreHook hook, void* context) {
  // A signal between the two stores finds no hook, never a hook without
  // its context.
  state_.hook.store(nullptr);
  state_.hook_context = context;
  state_.hook.store(hook);
}

void TerminalSession::Restore() {
  if (restored_) return;
  restored_ = true;
  const SessionSignalsBlocked blocked;
  if (!state_.restored.exchange(true)) {
    RunHook(state_);
    if (started_) WriteAll(state_.terminal_fd, kKeyModesOff, sizeof kKeyModesOff - 1);
    if (state_.have_saved) tcsetattr(state_.terminal_fd, TCSANOW, &state_.saved);
  }
  for (int s : SessionSignals()) sigaction(s, &state_.replaced[s], nullptr);
  g_emergency.store(nullptr);
}

}  // namespace zvk::platform::term
