#include "cabadif/cabadif.h"
#include "platform/linux/linux_platform.h"

int main() {
  return zvk::platform::posix::RunOnTerminal("cabadif", [](zvk::platform::Platform& platform) {
    zvk::cabadif::Converter converter(platform);
    zvk::cabadif::RunCabadif(converter);
  });
}
