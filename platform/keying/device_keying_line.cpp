#include "platform/keying/device_keying_line.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zvk::platform::keying {
namespace {

bool IsSerial(int choice) { return choice >= 1 && choice <= 4; }
bool IsParallel(int choice) { return choice == 5 || choice == 6; }

// Serial: DTR is the key, RTS is PTT, both active high.
int SerialBits(LineState state) {
  switch (state) {
    case LineState::Idle: return 0;
    case LineState::Ptt: return TIOCM_RTS;
    case LineState::KeyDown: return TIOCM_RTS | TIOCM_DTR;
  }
  return 0;
}

// Parallel: the control register's low bits; B + 8 idle (SELECT IN), B + 13
// PTT (SELECT IN, INIT, STROBE), B + 5 key down (INIT, STROBE).
std::uint8_t ParallelValue(std::uint8_t base, LineState state) {
  switch (state) {
    case LineState::Idle: return base + 8;
    case LineState::Ptt: return base + 13;
    case LineState::KeyDown: return base + 5;
  }
  return base + 8;
}

// With HUPCL the kernel drops DTR and RTS when the port's last descriptor
// closes, so a process that dies without running a handler (SIGKILL, a
// crash with no stack left) leaves the transmitter unkeyed. A device that
// answers the modem-control calls is a tty; one that has no modes to set
// keeps the protection of the handlers alone.
void HangUpOnLastClose(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0 || (modes.c_cflag & HUPCL)) return;
  modes.c_cflag |= HUPCL;
  tcsetattr(fd, TCSANOW, &modes);
}

int OpenDevice(const std::string& device) {
  int fd;
  do {
    fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::string PortName(int port_choice) {
  if (IsSerial(port_choice)) return "COM" + std::to_string(port_choice);
  if (IsParallel(port_choice)) return "LPT" + std::to_string(port_choice - 4);
  return "";
}

std::string PortDevice(int port_choice) {
  const std::string variable = "ZVKLOG_" + PortName(port_choice);
  if (const char* named = std::getenv(variable.c_str()); named && *named) return named;
  if (IsSerial(port_choice)) return "/dev/ttyS" + std::to_string(port_choice - 1);
  return "/dev/parport" + std::to_string(port_choice - 5);
}

std::string DescribePortFailure(int port_choice, const std::string& device, int error) {
  const std::string port = PortName(port_choice);
  const std::string variable = "ZVKLOG_" + port;
  const bool serial = IsSerial(port_choice);
  const std::string head = port + " " + device + ": ";
  switch (error) {
    case EACCES:
    case EPERM:
      return head + "permission denied. Add your user to the group " + (serial ? "dialout" : "lp") +
             " (usermod -aG " + (serial ? "dialout" : "lp") + " USER), then log in again.";
    case ENOENT:
    case ENODEV:
    case ENXIO:
      if (serial)
        return head + "no such device. Plug the interface in, or name its device in " + variable +
               " (as " + variable + "=/dev/ttyUSB0).";
      return head + "no such device. Load the ppdev module (modprobe ppdev), or name the device in " +
             variable + ".";
    case ENOTTY:
    case EINVAL:
      if (serial)
        return head + "not a serial port. Name the serial device in " + variable + " (as " + variable +
               "=/dev/ttyUSB0).";
      return head + "not a parallel port. Name the ppdev device in " + variable + " (as " + variable +
             "=/dev/parport0).";
    case EBUSY:
      return head + "the port is busy. Close the program that holds it.";
    default:
      return head + std::strerror(error) + ". Check the device, or name another in " + variable + ".";
  }
}

std::string DeviceKeyingLine::Open(int port_choice) {
  Release();
  choice_ = port_choice;
  failure_.clear();
  if (!IsSerial(port_choice) && !IsParallel(port_choice)) return "";
  device_ = PortDevice(port_choice);
  if (const int error = Connect(); error != 0) return DescribePortFailure(port_choice, device_, error);
  return "";
}

int DeviceKeyingLine::Connect() {
  const int fd = OpenDevice(device_);
  if (fd < 0) return errno;
  auto fail = [fd](bool claimed) {
    const int error = errno;
    if (claimed) ioctl(fd, PPRELEASE);
    close(fd);
    return error;
  };
  Kind kind;
  if (IsSerial(choice_)) {
    // Opening raised DTR and RTS: clear both at once, before anything else.
    const int both = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIC, &both) != 0) return fail(false);
    HangUpOnLastClose(fd);
    kind = Kind::Serial;
  } else {
    if (ioctl(fd, PPCLAIM) != 0) return fail(false);
    unsigned char control = 0;
    if (ioctl(fd, PPRCONTROL, &control) != 0) control = 0;
    parallel_base_ = control & 0xF0;
    unsigned char idle = ParallelValue(parallel_base_, LineState::Idle);
    if (ioctl(fd, PPWCONTROL, &idle) != 0) return fail(true);
    if (guardian_) guardian_->Guard(fd, idle);
    kind = Kind::Parallel;
  }
  state_ = LineState::Idle;
  kind_ = static_cast<int>(kind);
  fd_ = fd;
  return 0;
}

bool DeviceKeyingLine::Write(LineState state) {
  const int fd = fd_;
  if (fd < 0) {  // taken away by a signal handler
    errno = EBADF;
    return false;
  }
  if (kind_ == static_cast<int>(Kind::Serial)) {
    const int now = SerialBits(state_), wanted = SerialBits(state);
    const int raise = wanted & ~now, lower = now & ~wanted;
    if (raise && ioctl(fd, TIOCMBIS, &raise) != 0) return false;
    if (lower && ioctl(fd, TIOCMBIC, &lower) != 0) return false;
    return true;
  }
  unsigned char value = ParallelValue(parallel_base_, state);
  return ioctl(fd, PPWCONTROL, &value) == 0;
}

bool DeviceKeyingLine::Set(LineState state) {
  if (Lost()) return false;
  if (kind_ == static_cast<int>(Kind::None) || state == state_) return true;
  if (!Write(state)) {
    const int error = errno;
    failure_ = PortName(choice_) + ": " + std::strerror(error);
    // Closed at once: a USB adapter plugged in again gets its old name only
    // once nothing holds the old one open.
    Disconnect();
    lost_.store(true, std::memory_order_release);
    return false;
  }
  state_ = state;
  return true;
}

std::string DeviceKeyingLine::TryAgain() {
  if (!Lost()) return "";
  if (const int error = Connect(); error != 0) return PortName(choice_) + ": " + std::strerror(error);
  lost_.store(false, std::memory_order_release);
  return "";
}

void DeviceKeyingLine::IdleLines(int fd, int kind, std::uint8_t parallel_base) {
  if (fd < 0) return;
  if (kind == static_cast<int>(Kind::Serial)) {
    const int both = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIC, &both);
  } else if (kind == static_cast<int>(Kind::Parallel)) {
    unsigned char value = ParallelValue(parallel_base, LineState::Idle);
    ioctl(fd, PPWCONTROL, &value);
  }
}

void DeviceKeyingLine::ReleaseFromSignal(void* context) {
  auto* line = static_cast<DeviceKeyingLine*>(context);
  // Taking the descriptor away first means the transmitter thread, still
  // running while the handler runs, cannot key the line again after this.
  const int fd = line->fd_.exchange(-1);
  IdleLines(fd, line->kind_, line->parallel_base_);
  if (fd >= 0) close(fd);
}

void DeviceKeyingLine::Disconnect() {
  const int fd = fd_.exchange(-1);
  IdleLines(fd, kind_, parallel_base_);
  if (fd >= 0) {
    if (kind_ == static_cast<int>(Kind::Parallel)) ioctl(fd, PPRELEASE);
    close(fd);
  }
  state_ = LineState::Idle;
}

void DeviceKeyingLine::Release() {
  if (kind_ == static_cast<int>(Kind::Parallel) && guardian_) guardian_->Forget();
  Disconnect();
  kind_ = static_cast<int>(Kind::None);
  lost_ = false;
}

}  // namespace zvk::platform::keying
