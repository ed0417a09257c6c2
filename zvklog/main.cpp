#include <cstdio>
#include <memory>

#include "common/exits.h"
#include "platform/term/linux_platform.h"
#include "zvklog/startup/startup.h"

int main() {
  std::unique_ptr<zvk::platform::posix::LinuxPlatform> terminal;
  try {
    terminal = std::make_unique<zvk::platform::posix::LinuxPlatform>("zvklog");
  } catch (const zvk::platform::posix::NoTerminal& error) {
    std::fprintf(stderr, "zvklog: %s\n", error.what());
    return 1;
  }
  zvk::platform::posix::LinuxPlatform& linux_platform = *terminal;
  try {
    zvk::Station station(linux_platform.platform());
    zvk::RunZvklog(station);
  } catch (const zvk::ProgramExit& exit) {
    linux_platform.Restore();
    return exit.code;
  } catch (const zvk::IoError& error) {
    linux_platform.Restore();
    std::fprintf(stderr, "zvklog: %s\n", error.Report().c_str());
    return error.error;
  }
  linux_platform.Restore();
  return 0;
}
