/*
 * Throws the two kinds of program end and words the line for a file error.
 */
#include "common/exits.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace zvk {

std::string IoError::Report() const {
  const std::string what = file.empty() ? action : action + " " + file;
  return "cannot " + what + ": " + (reason.empty() ? std::strerror(error) : reason);
}

void EndProgram(int code, std::string farewell) { throw ProgramExit{code, std::move(farewell)}; }

void ThrowIoError(std::string action, std::string file) {
  ThrowIoError(std::move(action), std::move(file), errno);
}

void ThrowIoError(std::string action, std::string file, int error) {
  // An error of 0 becomes EIO, so that the report never gives success as the cause; the empty
  // reason makes Report ask strerror.
  throw IoError{std::move(action), std::move(file), error == 0 ? EIO : error, {}};
}

}  // namespace zvk
