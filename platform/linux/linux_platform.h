#pragma once
// The real platform of both programs on Linux: the terminal through
// ncursesw and our own key decoder, the system clocks, the speaker and the
// keying line, and the radio. It restores the terminal, silences the speaker and releases
// the keying line on every way out, signals included.
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace zvk::platform::posix {

// What a program uses of the station beside the terminal and the speaker.
struct StationDevices {
  bool rig = false;     // the radio of ZVKLOG_RIG is read and tuned (else there is none)
  bool keying = false;  // a keying port may be opened (else the line keys nothing)
  bool net = false;     // the station log of ZVKLOG_NET is joined (else the program runs alone)
};

class LinuxPlatform {
 public:
  // program_name prefixes the error reports ("zvklog: cannot write ...").
  explicit LinuxPlatform(std::string program_name, StationDevices devices = {});
  ~LinuxPlatform();
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  Platform& platform();
  // Terminal back to its state at start, speaker off, keying line released.
  // Safe to call more than once.
  void Restore();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A program's whole run on the terminal: sets the platform up, runs body,
// restores everything on the way out and turns the way out into the exit
// code and a one-line report printed on the restored terminal ("zvklog:
// cannot write Q1OWN.LOG: No space left on device", "zvklog: out of
// memory"; see RunToItsEnd). The value for main() to return.
int RunOnTerminal(const std::string& program_name, const std::function<void(Platform&)>& body,
                  StationDevices devices = {});

}  // namespace zvk::platform::posix
