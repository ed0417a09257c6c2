#include "platform/linux/signal_stack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace zvk::platform::posix {
namespace {

// The restore writes to the terminal and the keying line, and chains to
// the handler it replaced: room for that, and for a preloaded library's
// wrapper of the calls it makes.
constexpr std::size_t kStackBytes = 64 * 1024;

}  // namespace

AlternateSignalStack::AlternateSignalStack() {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const long minimum = sysconf(_SC_MINSIGSTKSZ);
  const std::size_t stack = std::max(kStackBytes, minimum > 0 ? 4 * static_cast<std::size_t>(minimum) : 0);
  const std::size_t length = page + (stack + page - 1) / page * page;
  void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (memory == MAP_FAILED) return;
  // The lowest page stays unmapped for access: an overflow of the handler's
  // own stack faults instead of writing over other memory.
  mprotect(memory, page, PROT_NONE);
  stack_t alternate{};
  alternate.ss_sp = static_cast<char*>(memory) + page;
  alternate.ss_size = length - page;
  if (sigaltstack(&alternate, nullptr) != 0) {
    munmap(memory, length);
    return;
  }
  memory_ = memory;
  length_ = length;
}

AlternateSignalStack::~AlternateSignalStack() {
  if (!memory_) return;
  stack_t off{};
  off.ss_flags = SS_DISABLE;
  sigaltstack(&off, nullptr);
  munmap(memory_, length_);
}

}  // namespace zvk::platform::posix
