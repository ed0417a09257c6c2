#pragma once
// How a program's run ends, whichever way it leaves: the exit code, the
// one line reported on the restored terminal, and the farewell line of an
// ordinary end.
#include <functional>
#include <string>

namespace zvk::platform::posix {

struct ProgramEnd {
  int code = 0;
  std::string report;  // without the program's name; empty for none
  std::string farewell = {};  // for standard output; empty for none
};

// Runs body and turns each way out of it into its end: a normal return is
// 0; ProgramExit its code; IoError its report and errno; NoTerminal its
// reason and 1; std::bad_alloc "out of memory" and ENOMEM; a
// std::system_error (a thread or a descriptor the run could not have) its
// text and error number. Anything else goes on to the caller.
ProgramEnd RunToItsEnd(const std::function<void()>& body);

}  // namespace zvk::platform::posix
