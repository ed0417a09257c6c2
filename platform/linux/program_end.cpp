#include "platform/linux/program_end.h"

#include <cerrno>
#include <new>
#include <system_error>

#include "common/exits.h"
#include "platform/term/no_terminal.h"

namespace zvk::platform::posix {

ProgramEnd RunToItsEnd(const std::function<void()>& body) {
  try {
    body();
  } catch (const ProgramExit& exit) {
    return {exit.code, "", exit.farewell};
  } catch (const IoError& error) {
    return {error.error, error.Report()};
  } catch (const term::NoTerminal& error) {
    return {1, error.what()};
  } catch (const std::bad_alloc&) {
    return {ENOMEM, "out of memory"};
  } catch (const std::system_error& error) {
    // An exit code is a byte: an error number that does not fit is 1.
    const int number = error.code().value();
    return {number > 0 && number < 256 ? number : 1, error.what()};
  }
  return {0, ""};
}

}  // namespace zvk::platform::posix
