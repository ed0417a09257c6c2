#include "platform/linux/linux_platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/speaker_choice.h"
#include "platform/keying/device_keying_line.h"
#include "platform/keying/line_transmitter.h"
#include "platform/keying/port_guardian.h"
#include "platform/linux/program_end.h"
#include "platform/linux/available_memory.h"
#include "platform/linux/signal_stack.h"
#include "platform/linux/system_clock.h"
#include "platform/term/ncurses_console.h"
#include "platform/term/no_terminal.h"
#include "platform/net/redis_station_net.h"
#include "platform/rig/hamlib_rig.h"
#include "platform/term/terminal_keyboard.h"
#include "platform/term/terminal_session.h"

namespace zvk::platform::posix {

// Built in this order: the terminal's modes are saved and the signal
// handlers installed before ncurses starts, and undone after it ends.
namespace {

// Sends what libraries write to stderr (the sound libraries' notes of a
// device or server they could not reach) to /dev/null while the program
// has the screen: on the terminal they would tear the text display.
// Reports written after the run go to the real stderr again.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() { Restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  void Restore() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

 private:
  int saved_;
};

int TerminalInput() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw term::NoTerminal("needs a terminal for its input and output");
  return STDIN_FILENO;
}

std::optional<std::string_view> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return value;
}

// The station network's password, taken out of the environment before
// anything else runs: neither the guardian, forked first, nor a child (our
// own rigctld) holds a copy of it.
std::optional<std::string> TakeNetPassword() {
  std::optional<std::string> password;
  if (char* value = std::getenv("ZVKLOG_NET_PASSWORD")) {
    password = value;
    // Wiped where it stood, so that the process's environment as the
    // system shows it (/proc/PID/environ) no longer holds it either.
    std::memset(value, 0, std::strlen(value));
  }
  unsetenv("ZVKLOG_NET_PASSWORD");
  return password;
}

// The station network of the environment.
std::unique_ptr<net::RedisStationNet> StationNetOfEnvironment(bool with_net, const std::optional<std::string>& password) {
  if (!with_net) return nullptr;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
  return std::make_unique<net::RedisStationNet>(Environment("ZVKLOG_NET"), Environment("ZVKLOG_POSITION"),
                                                password, host);
}

std::optional<std::string_view> RigChoiceOfEnvironment(bool with_rig) {
  const char* value = with_rig ? std::getenv("ZVKLOG_RIG") : nullptr;
  if (!value) return std::nullopt;
  return value;
}

}  // namespace

struct LinuxPlatform::Impl {
  Impl(std::string program_name, StationDevices devices)
      : net_password(TakeNetPassword()),
        guardian(devices.keying ? std::make_unique<keying::PortGuardian>() : nullptr),
        net(StationNetOfEnvironment(devices.net, net_password)),
        speaker(audio::ChooseSpeaker()),
        keying(guardian.get()),
        transmitter(keying, *speaker),
        session(TerminalInput()),
        console(stdout, stdin, std::move(program_name)),
        keyboard(STDIN_FILENO, session.resize_fd(),
                 {.resized = [this] { console.Resized(); },
                  .show_latch = [this](term::LatchedModifier m) { console.ShowNotice(term::LatchNotice(m)); },
                  .screen_shown = [this] { return console.ShowsTheScreen(); },
                  .refused = [this] { console.Bell(); }}),
        rig(RigChoiceOfEnvironment(devices.rig)),
        platform{console, keyboard, clock, *speaker, keying, transmitter, random, rig, AvailableMemory, "."} {
    if (net_password) std::fill(net_password->begin(), net_password->end(), '\0');  // the client keeps its own
    net_password.reset();
    keyboard.WatchRig(rig.wake_fd());
    if (net) {
      keyboard.WatchNet(net->wake_fd());
      platform.net = net.get();
    }
    session.AddResetBytes(console.ExitStrings().c_str());
    // A signal never leaves the transmitter keyed.
    session.RunAtRestore(keying::DeviceKeyingLine::ReleaseFromSignal, &keying);
    session.Start();
  }

  void Restore() {
    keyboard.Stop();  // no key read once the terminal is handed back
    transmitter.Shutdown();  // line idle, tone off, no edge after this
    speaker->Tone(clock.Now(), 0);
    keying.Release();
    console.Close();
    session.Restore();
    rig.Stop();  // it may wait a moment for the radio
    if (net) net->Stop();
    quiet_stderr.Restore();
  }

  // First, before the guardian's fork copies the environment; wiped once the
  // network's client has its own copy.
  std::optional<std::string> net_password;
  // Then: forked while the process has one thread and no handlers.
  std::unique_ptr<keying::PortGuardian> guardian;
  // Its threads start after the fork.
  std::unique_ptr<net::RedisStationNet> net;
  // The program thread's (each thread makes its own).
  AlternateSignalStack signal_stack;
  QuietStderr quiet_stderr;
  // Made before the terminal is taken over, so that the time from the
  // output library's first screen to the signal restore's knowing how to
  // undo it stays short. The audio thread renders the side tone from the
  // edges the transmitter hands it.
  std::unique_ptr<Speaker> speaker;
  keying::DeviceKeyingLine keying;
  keying::LineTransmitter transmitter;
  term::TerminalSession session;
  term::NcursesConsole console;
  term::TerminalKeyboard keyboard;
  SystemClock clock;
  ClockSeededRandom random;
  rig::HamlibRig rig;
  Platform platform;
};

LinuxPlatform::LinuxPlatform(std::string program_name, StationDevices devices)
    : impl_(std::make_unique<Impl>(std::move(program_name), devices)) {}

LinuxPlatform::~LinuxPlatform() { Restore(); }

Platform& LinuxPlatform::platform() { return impl_->platform; }

void LinuxPlatform::Restore() { impl_->Restore(); }

int RunOnTerminal(const std::string& program_name, const std::function<void(Platform&)>& body,
                  StationDevices devices) {
  std::unique_ptr<LinuxPlatform> terminal;
  const ProgramEnd end = RunToItsEnd([&] {
    terminal = std::make_unique<LinuxPlatform>(program_name, devices);
    body(terminal->platform());
  });
  // The report goes to the terminal as it was before the program.
  if (terminal) terminal->Restore();
  if (!end.report.empty()) std::fprintf(stderr, "%s: %s\n", program_name.c_str(), end.report.c_str());
  if (!end.farewell.empty()) std::printf("%s\n", end.farewell.c_str());
  return end.code;
}

}  // namespace zvk::platform::posix
