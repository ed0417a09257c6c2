// Preloaded into a program under test: makes calls fail as some file
// systems make them fail. ZVK_FAIL_FLOCK names the errno that every flock()
// fails with (ENOLCK, EOPNOTSUPP or EINVAL, as on some network file
// systems), ZVK_FAIL_LINK the one of every link() (EPERM, as on FAT).
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// The errno named by the variable; 0 when it is unset or names none of these.
int FailureOf(const char* variable) {
  const char* name = std::getenv(variable);
  if (name == nullptr) return 0;
  struct Named {
    const char* name;
    int error;
  } const errors[] = {{"ENOLCK", ENOLCK}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EINVAL", EINVAL},
                      {"EPERM", EPERM}};
  for (const auto& e : errors)
    if (std::strcmp(name, e.name) == 0) return e.error;
  return 0;
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int flock(int fd, int operation) {
  static const int failure = FailureOf("ZVK_FAIL_FLOCK");
  static auto real = Real<int (*)(int, int)>("flock");
  if (failure != 0) {
    errno = failure;
    return -1;
  }
  return real(fd, operation);
}

int link(const char* from, const char* to) {
  static const int failure = FailureOf("ZVK_FAIL_LINK");
  static auto real = Real<int (*)(const char*, const char*)>("link");
  if (failure != 0) {
    errno = failure;
    return -1;
  }
  return real(from, to);
}

}  // extern "C"
