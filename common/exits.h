#pragma once
// The ways a program ends from deep inside it. Both are thrown and caught
// only by main() and the test harness, which restore the terminal, release
// the keying line and silence the speaker first. Neither derives from
// std::exception, so no handler for library errors swallows them.
#include <string>

namespace zvk {

struct ProgramExit {
  int code = 0;
  // A line for the terminal once it is restored (standard output); empty
  // for none.
  std::string farewell = {};
};

// A fatal file error: what was being done ("write", "create", "read",
// "rename"), the file's name as the user knows it (empty when the error
// concerns no one file), and errno; or, for a fault errno has no word for,
// the reason in words.
struct IoError {
  std::string action;
  std::string file;
  int error = 0;
  std::string reason;

  // "cannot write Q1OWN.LOG: No space left on device",
  // "cannot start: another zvklog is running in this folder"
  std::string Report() const;
};

// Ends the program with the exit code, and the line to leave on the
// restored terminal.
[[noreturn]] void EndProgram(int code, std::string farewell = "");

// Throws IoError with the current errno.
[[noreturn]] void ThrowIoError(std::string action, std::string file);
[[noreturn]] void ThrowIoError(std::string action, std::string file, int error);

}  // namespace zvk
