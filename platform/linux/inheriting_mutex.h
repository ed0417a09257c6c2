#pragma once
// A mutex with priority inheritance, for what a real-time thread shares
// with ordinary ones: while a real-time thread waits for it, its holder
// runs at the waiter's priority, so a holder preempted by a busy machine
// inside the lock holds the waiter up no longer than the locked section
// itself. Lockable, for std::lock_guard.
#include <pthread.h>

namespace zvk::platform::posix {

class InheritingMutex {
 public:
  InheritingMutex();
  ~InheritingMutex();
  InheritingMutex(const InheritingMutex&) = delete;
  InheritingMutex& operator=(const InheritingMutex&) = delete;

  void lock() { pthread_mutex_lock(&mutex_); }
  bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
  void unlock() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

}  // namespace zvk::platform::posix
