#pragma once
// cabadif without its screen: "cabadif LOG [OUT.adi]" converts the log as
// the screen does, into the ADIF file beside it (or OUT.adi, or "-" for
// standard output); an existing ADIF file is replaced only with --force.
// Messages go to standard error, one line each.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zvk::cabadif {

// Where the text of a run goes: help and version to out, messages to err,
// the ADIF text of "-" onto the descriptor adif_fd.
struct CommandOutput {
  std::ostream& out;
  std::ostream& err;
  int adif_fd;
};

// The ADIF file that the screen way writes for a log: beside it, named by
// the log's base name (before the first ".", at most 8 characters) and
// ".adi", or the existing file of that name in whatever case it has.
std::filesystem::path AdifFileFor(const std::filesystem::path& log);

// Runs the command with its arguments (without the program's name);
// returns the exit code: 0 when the ADIF file was written (or help or the
// version was asked for), else non-zero after a one-line reason on err.
int RunCommandLine(const std::vector<std::string>& args, const CommandOutput& io);

}  // namespace zvk::cabadif
