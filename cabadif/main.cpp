#include <cstdio>
#include <memory>

#include "cabadif/cabadif.h"
#include "common/exits.h"
#include "platform/term/linux_platform.h"

int main() {
  std::unique_ptr<zvk::platform::posix::LinuxPlatform> terminal;
  try {
    terminal = std::make_unique<zvk::platform::posix::LinuxPlatform>("cabadif");
  } catch (const zvk::platform::posix::NoTerminal& error) {
    std::fprintf(stderr, "cabadif: %s\n", error.what());
    return 1;
  }
  zvk::platform::posix::LinuxPlatform& linux_platform = *terminal;
  try {
    zvk::cabadif::Converter converter(linux_platform.platform());
    zvk::cabadif::RunCabadif(converter);
  } catch (const zvk::ProgramExit& exit) {
    linux_platform.Restore();
    return exit.code;
  } catch (const zvk::IoError& error) {
    linux_platform.Restore();
    std::fprintf(stderr, "cabadif: %s\n", error.Report().c_str());
    return error.error;
  }
  linux_platform.Restore();
  return 0;
}
