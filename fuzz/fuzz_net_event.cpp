// Any text of a stream entry, as a server might hand it over: an event
// whose every field is within its bounds, that reads back the same when
// written again, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zvklog/net/net_event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<NetEvent> event = ParseNetEvent(text);
  if (!event) return 0;
  const Qso& q = event->qso;
  if (event->position.empty() || event->position.size() > 12 || event->seq == 0 || q.id.empty()) std::abort();
  if (event->kind != NetEventKind::Delete) {
    if (q.date.size() != 10 || q.band < 1 || q.band > 6 || (q.mode != kCw && q.mode != kSsb)) std::abort();
    if (q.hour.size() != 2 || q.minute.size() != 2 || q.call.size() != 11 || q.sent.size() != 8) std::abort();
    if (q.received.size() != 8) std::abort();
  }
  const std::optional<NetEvent> again = ParseNetEvent(FormatNetEvent(*event));
  if (!again || !(*again == *event)) std::abort();
  return 0;
}
