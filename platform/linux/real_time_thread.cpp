/*
 * Blocks signals while a thread is created, then has the new thread set its own stack, mask, timer
 * slack and priority before it runs body.
 */
#include "platform/linux/real_time_thread.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>

#include <utility>

#include "platform/linux/signal_stack.h"

namespace zvk::platform::posix {

std::thread StartTimeKeepingThread(int priority, std::function<void(bool real_time)> body) {
  sigset_t all, before;
  sigfillset(&all);
  // The new thread inherits this full mask, so no handler runs on it before its alternate stack is
  // set.
  pthread_sigmask(SIG_SETMASK, &all, &before);
  std::thread thread([priority, body = std::move(body)] {
    const AlternateSignalStack signal_stack;
    sigset_t faults;
    sigemptyset(&faults);
    // The faults a thread raises on itself; abort() unblocks SIGABRT itself.
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaddset(&faults, fault);
    pthread_sigmask(SIG_UNBLOCK, &faults, nullptr);
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    sched_param param{};
    param.sched_priority = priority;
    // A refused priority gives false, and body still runs.
    body(pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0);
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

}  // namespace zvk::platform::posix
