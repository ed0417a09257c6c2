#pragma once
// The keying line on a real port: a serial port's modem control lines (DTR
// the key, RTS PTT) or a parallel port's control register through ppdev.
// COM1-COM4 are /dev/ttyS0-3 and LPT1-LPT2 /dev/parport0-1 unless
// ZVKLOG_COM1 ... ZVKLOG_LPT2 name another device.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/keying/port_guardian.h"
#include "platform/platform.h"

namespace zvk::platform::keying {

// "COM1" ... "LPT2" for the choices 1-6.
std::string PortName(int port_choice);
// The device of a choice: its ZVKLOG_ variable, else the usual device.
std::string PortDevice(int port_choice);
// The message for a port that cannot be used: the port, the device, the
// reason and the remedy (error is the errno of the failed call).
std::string DescribePortFailure(int port_choice, const std::string& device, int error);

// A serial port's lines also drop when its last descriptor closes, a
// SIGKILL's included: HUPCL is set on it. A parallel port is handed to the
// guardian, which idles it when the process is gone.
class DeviceKeyingLine : public KeyingLine {
 public:
  explicit DeviceKeyingLine(PortGuardian* guardian = nullptr) : guardian_(guardian) {}
  ~DeviceKeyingLine() override { Release(); }
  std::string Open(int port_choice) override;
  // Called by the transmitter thread alone once keying has started.
  bool Set(LineState state) override;
  std::string Failure() const override { return failure_; }
  bool Lost() const override { return lost_.load(std::memory_order_acquire); }
  // On the program thread; the transmitter's thread does not touch the
  // device while it is lost, and takes it up again with the last store.
  std::string TryAgain() override;
  void Release() override;
  std::string Device(int port_choice) const override { return PortDevice(port_choice); }

  // Sets the lines idle and closes the device with async-signal-safe calls
  // alone (the terminal's signal restore calls it); context is the line.
  static void ReleaseFromSignal(void* context);

 private:
  enum class Kind : int { None, Serial, Parallel };

  // Opens the choice's device with its lines idle and makes it the line's:
  // 0, or the errno of the step that failed (the device closed again).
  int Connect();
  bool Write(LineState state);
  // The lines idle as far as the device still answers, and the device closed.
  void Disconnect();
  // The idle bits on the descriptor, with async-signal-safe calls alone.
  static void IdleLines(int fd, int kind, std::uint8_t parallel_base);

  PortGuardian* guardian_;
  // Read by the signal handler: written before keying starts, the
  // descriptor last.
  std::atomic<int> fd_{-1};
  std::atomic<int> kind_{static_cast<int>(Kind::None)};
  std::atomic<bool> lost_{false};
  std::uint8_t parallel_base_ = 0;  // the control register's upper four bits, as read at set-up
  LineState state_ = LineState::Idle;
  int choice_ = 0;
  std::string device_;
  std::string failure_;
};

}  // namespace zvk::platform::keying
