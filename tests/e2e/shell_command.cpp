/*
 * Runs a command through a pipe, reading its output to the end before asking how it ended.
 */
#include "e2e/shell_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace zvk::e2e {

ShellRun RunShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(command.c_str(), "r");
  // Without a pipe the result keeps exit code -1 and no output.
  if (!pipe) return run;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) run.exit_code = 128 + WTERMSIG(status);
  return run;
}

}  // namespace zvk::e2e
