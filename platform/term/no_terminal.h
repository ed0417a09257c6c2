#pragma once
// The program has no terminal to run in: standard input or output is not
// one, or TERM names a terminal that cannot show the screen.
#include <stdexcept>

namespace zvk::platform::term {

struct NoTerminal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zvk::platform::term
