#pragma once
// A shell command line run to its end, for the end-to-end tests of the
// programs that run without a screen.
#include <string>

namespace zvk::e2e {

struct ShellRun {
  int exit_code = -1;  // 128 + n for signal n
  std::string output;  // what it wrote to standard output
};

// Runs the command line with sh -c.
ShellRun RunShell(const std::string& command);

}  // namespace zvk::e2e
