/*
 * Holds an empty implementation object; Restore() does nothing, and platform() throws
 * std::logic_error instead of returning a platform.
 */
#include "platform/term/linux_platform.h"

#include <stdexcept>

namespace zvk::platform::posix {

struct LinuxPlatform::Impl {};

LinuxPlatform::LinuxPlatform(std::string program_name) : impl_(std::make_unique<Impl>()) {}
LinuxPlatform::~LinuxPlatform() = default;
Platform& LinuxPlatform::platform() { throw std::logic_error("the Linux platform is not built yet"); }
void LinuxPlatform::Restore() {}

}  // namespace zvk::platform::posix
