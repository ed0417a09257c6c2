/*
 * Runs small program bodies through RunToItsEnd and checks the exit code and the report line it
 * makes of each. A body can return, call EndProgram or throw; all three come back to the caller as
 * a ProgramEnd, so the cases can run one after another in one process.
 */
#include "platform/linux/program_end.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <system_error>

#include "common/exits.h"
#include "platform/term/no_terminal.h"

namespace zvk::platform::posix {
namespace {

TEST(RunToItsEnd, EachWayOutGivesItsCodeAndOneLine) {
  struct Case {
    const char* what;
    std::function<void()> body;
    int code;
    // Null leaves the report unchecked; an empty string demands that there is none.
    const char* report;
  } cases[] = {
      {"a normal return", [] {}, 0, ""},
      {"an ordinary end", [] { EndProgram(0); }, 0, ""},
      {"an end with a code", [] { EndProgram(3); }, 3, ""},
      {"a fatal file error", [] { ThrowIoError("write", "Q1OWN.LOG", ENOSPC); }, ENOSPC,
       "cannot write Q1OWN.LOG: No space left on device"},
      {"no terminal", [] { throw term::NoTerminal("needs a terminal for its input and output"); }, 1,
       "needs a terminal for its input and output"},
      {"no memory", [] { throw std::bad_alloc(); }, ENOMEM, "out of memory"},
      {"no descriptor for the reader", [] { throw std::system_error(EMFILE, std::generic_category(), "eventfd"); },
       EMFILE, "eventfd: Too many open files"},
      {"an error number no exit code holds", [] { throw std::system_error(300, std::generic_category(), "x"); }, 1,
       nullptr},
  };
  // The error number 300 must become 1: an exit status keeps only its low eight bits, so 300 would
  // be seen as 44.
  for (const Case& c : cases) {
    const ProgramEnd end = RunToItsEnd(c.body);
    EXPECT_EQ(end.code, c.code) << c.what;
    if (c.report) {
      EXPECT_EQ(end.report, c.report) << c.what;
    }
  }
}

}  // namespace
}  // namespace zvk::platform::posix
