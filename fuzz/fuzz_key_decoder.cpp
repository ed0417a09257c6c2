// The key decoder on arbitrary bytes, split into reads at arbitrary times:
// it must never crash, never give an impossible key, and settle everything
// once no more bytes come.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/term/key_decoder.h"

using zvk::platform::MonoTime;
using zvk::platform::term::KeyDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  MonoTime now{std::chrono::seconds(1)};
  std::size_t at = 0;
  while (at < size) {
    // Each read: a length and a time step taken from the input itself.
    const std::size_t length = 1 + data[at] % 16;
    now += std::chrono::milliseconds(data[at] % 40);
    ++at;
    const std::size_t n = length < size - at ? length : size - at;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + at), n), now);
    at += n;
    while (auto key = decoder.Next(now))
      if ((key->ch != 0) == (key->scan != 0)) std::abort();  // a key is a character or a scan code
  }
  now += std::chrono::seconds(1);
  while (decoder.Next(now)) {
  }
  if (decoder.Deadline()) std::abort();  // nothing may stay pending
  return 0;
}
