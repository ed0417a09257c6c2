#include "platform/linux/inheriting_mutex.h"

namespace zvk::platform::posix {

InheritingMutex::InheritingMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Refused only where the kernel has no PI futexes; then it is a plain mutex.
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  pthread_mutex_init(&mutex_, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

InheritingMutex::~InheritingMutex() { pthread_mutex_destroy(&mutex_); }

}  // namespace zvk::platform::posix
