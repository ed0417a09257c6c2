// Any value of ZVKLOG_NET: a server or one message of printable characters,
// never both, never neither unless the value is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/net_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk::platform::net;
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const NetChoiceResult result = ParseNetChoice(value);
  if (result.choice.has_value() == !result.problem.empty()) {
    if (!(value.empty() && !result.choice)) std::abort();
  }
  for (char c : result.problem)
    if (c < ' ' || c > '~') std::abort();
  if (result.choice) {
    if (result.choice->host.empty() || result.choice->port < 1 || result.choice->port > 65535) std::abort();
    if (result.choice->name.size() > kNameMax) std::abort();
  }
  if (!ValidPosition(PositionOfHost(value))) std::abort();
  return 0;
}
