// Reads arbitrary bytes as a QSO line and rebuilds a line from the fields,
// checking that every field keeps its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <string_view>

#include "zvklog/log/qso_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // An odd first byte lays the rest over a real line at an offset from the
  // second byte, so that the inputs come close to what logs hold.
  std::string line(input);
  if (size >= 2 && data[0] % 2 == 1) {
    line = "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ";
    std::size_t at = data[1] % line.size();
    line.replace(at, std::min(size - 2, line.size() - at), input.substr(2));
  }
  ParsedQsoLine q = ParseQsoLine(line);
  if (q.band < 1 || q.band > 6) std::abort();
  if (q.date.size() != 10 || q.hour.size() != 2 || q.minute.size() != 2 || q.sent.size() != 8)
    std::abort();
  if (q.has_call && q.call.size() != 11) std::abort();
  if (q.received.size() > 8) std::abort();
  NormalisedExchange received = NormaliseReceived(q.received);
  if (received.text.size() != 8 || received.member_number.size() > 4) std::abort();
  Qso scored = q;
  scored.received = received.text;
  scored.score = QsoScore{" 2", "    "};
  std::string rebuilt = BuildQsoLine(line.substr(0, 11), scored);
  if (rebuilt.size() != kQsoLineLength || !IsQsoLine(rebuilt)) std::abort();
  // The frequency carried over reads back as the same band.
  if (ParseQsoLine(rebuilt).band != q.band) std::abort();
  return 0;
}
