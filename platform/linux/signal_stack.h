#pragma once
// A signal handler runs on the stack of the thread the signal hits, unless
// that thread has an alternate signal stack: a crash from a stack that
// overflowed or was overwritten then leaves no room for the handler, and the
// process dies with the transmitter keyed and the terminal raw. Each thread
// of the program makes one of these first (the handlers are installed with
// SA_ONSTACK).
#include <cstddef>

namespace zvk::platform::posix {

class AlternateSignalStack {
 public:
  // A stack of its own below a guard page, set for the calling thread;
  // nothing where the memory is refused.
  AlternateSignalStack();
  // Unset for the calling thread (the one that made it) and freed.
  ~AlternateSignalStack();
  AlternateSignalStack(const AlternateSignalStack&) = delete;
  AlternateSignalStack& operator=(const AlternateSignalStack&) = delete;

 private:
  void* memory_ = nullptr;
  std::size_t length_ = 0;
};

}  // namespace zvk::platform::posix
