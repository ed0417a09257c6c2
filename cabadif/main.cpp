/*
 * Gives the work to the shell's command line or to a Converter living inside the terminal
 * callback; either result becomes the exit status.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cabadif/cabadif.h"
#include "cabadif/command_line.h"
#include "platform/linux/linux_platform.h"

// Without arguments the converter's screen; with them the command line.
int main(int argc, char** argv) {
  if (argc > 1) {
    // argv[0] is the program's name and no argument of the user.
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zvk::cabadif::RunCommandLine(args, {std::cout, std::cerr, STDOUT_FILENO});
  }
  return zvk::platform::posix::RunOnTerminal("cabadif", [](zvk::platform::Platform& platform) {
    zvk::cabadif::Converter converter(platform);
    zvk::cabadif::RunCabadif(converter);
  });
}
