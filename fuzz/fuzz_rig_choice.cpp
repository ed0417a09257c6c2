// Any value of ZVKLOG_RIG: a radio or one message of printable characters,
// never both, never neither unless the value is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/rig/rig_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk::platform::rig;
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const RigChoiceResult result = ParseRigChoice(value);
  if (result.choice.has_value() == !result.problem.empty()) {
    if (!(value.empty() && !result.choice)) std::abort();
  }
  for (char c : result.problem)
    if (c < ' ' || c > '~') std::abort();
  if (result.choice) {
    if (result.choice->model < 1 || result.choice->port.empty()) std::abort();
    if (result.choice->model != kRigctldModel && result.choice->port.front() != '/') std::abort();
  }
  return 0;
}
