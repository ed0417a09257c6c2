#include "platform/linux/linux_platform.h"
#include "zvklog/startup/startup.h"

// Builds the run's state inside the terminal callback, around the platform handed to it.
int main() {
  return zvk::platform::posix::RunOnTerminal("zvklog", [](zvk::platform::Platform& platform) {
    zvk::RunState station(platform);
    zvk::RunZvklog(station);
  }, {.rig = true, .keying = true, .net = true});
}
