// The key decoder on what terminals send, split into reads at arbitrary
// times: it must never crash, never give an impossible key, and settle
// everything once no more bytes come.
//
// The input is read as pieces, so that random bytes reach every path of
// the parser: a piece is any single byte, or, by the value of its first
// byte, a sequence shaped by the bytes after it: CSI with up to 7
// parameters (a private marker, sub-parameters, an intermediate, large
// numbers), SS3 with a modifier, the Linux console's ESC [ [, an ESC
// prefix, a UTF-8 character; each may be cut short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/term/key_decoder.h"

namespace {

using zvk::platform::MonoTime;
using zvk::platform::term::KeyDecoder;

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A number of 0 to 3 digits, or now and then a long one.
std::string Number(Input& in) {
  const std::uint8_t b = in.Next();
  if (b % 16 == 0) return std::to_string(static_cast<unsigned>(in.Next()) * 65536u + in.Next() * 256u + in.Next());
  return b % 5 == 0 ? std::string() : std::to_string(b % 40);
}

void AppendPiece(Input& in, std::string& out) {
  const std::uint8_t kind = in.Next();
  const bool cut_short = kind & 0x80;
  switch (kind % 8) {
    case 0:
    case 1:
    case 2:
      out += static_cast<char>(in.Next());
      break;
    case 3: {
      out += "\x1b[";
      if (kind & 0x08) out += "<=>?"[in.Next() % 4];
      const int count = in.Next() % 8;
      for (int i = 0; i < count; ++i) {
        if (i > 0) out += in.Next() % 4 == 0 ? ':' : ';';
        out += Number(in);
      }
      if (kind & 0x10) out += static_cast<char>(0x20 + in.Next() % 16);
      if (!cut_short) out += static_cast<char>(0x40 + in.Next() % 63);
      break;
    }
    case 4:
      out += "\x1bO";
      if (kind & 0x08) out += Number(in);
      if (!cut_short) out += static_cast<char>(0x40 + in.Next() % 63);
      break;
    case 5:
      out += "\x1b[[";
      if (!cut_short) out += static_cast<char>(in.Next());
      break;
    case 6:
      out += '\x1b';
      if (kind & 0x08) out += '\x1b';
      if (!cut_short) AppendPiece(in, out);
      break;
    default: {
      const std::uint8_t lead = static_cast<std::uint8_t>(0xC0 + in.Next() % 0x38);
      out += static_cast<char>(lead);
      const int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
      for (int i = cut_short ? 1 : 0; i < continuation; ++i)
        out += static_cast<char>(kind & 0x40 ? in.Next() : 0x80 + in.Next() % 64);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyDecoder decoder;
  MonoTime now{std::chrono::seconds(1)};
  auto drain = [&] {
    while (auto key = decoder.Next(now))
      if ((key->ch != 0) == (key->scan != 0)) std::abort();  // a key is a character or a scan code
  };
  Input in(data, size);
  while (!in.Empty()) {
    const std::uint8_t control = in.Next();
    std::string bytes;
    for (int piece = 0; piece <= control % 4; ++piece) AppendPiece(in, bytes);
    // Two reads, the cut anywhere (inside a sequence too), a time step of
    // 0 to 39 ms between them: across the escape gap or not.
    const std::size_t cut = in.Next() % (bytes.size() + 1);
    decoder.Feed(std::string_view(bytes).substr(0, cut), now);
    drain();
    now += std::chrono::milliseconds(control / 4 % 40);
    decoder.Feed(std::string_view(bytes).substr(cut), now);
    drain();
  }
  now += std::chrono::seconds(1);
  while (decoder.Next(now)) {
  }
  if (decoder.Deadline()) std::abort();  // nothing may stay pending
  return 0;
}
