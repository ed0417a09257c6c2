/*
 * Turns the ZVKLOG_RIG text into a RigChoice or into a message that says why it was refused.
 * ParseRigChoice checks the characters of the whole text first, hands the rigctld forms to
 * ParseRigctld and reads MODEL:DEVICE[:BAUD] itself. Refusals are built by Refused, so a result
 * holds a choice or a problem, or neither when there is no value. Only the text is judged: a
 * well-formed path to a device that does not exist passes.
 */
#include "platform/rig/rig_choice.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zvk::platform::rig {
namespace {

constexpr std::size_t kShownValueMax = 40;
constexpr std::array kBauds{300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400, 460800};

// A number of at most `digits` decimal digits and nothing else.
std::optional<int> Number(std::string_view text, std::size_t digits) {
  // The digit limit keeps the value well inside an int. from_chars also reads a leading minus, so
  // callers must check the range: "-5" comes back as -5.
  if (text.empty() || text.size() > digits) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsPrintable(char c) { return c > ' ' && c < 127; }

bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The value as a message can show it: cut, other characters than printable
// ASCII as "?".
std::string Shown(std::string_view value) {
  std::string shown(value.substr(0, kShownValueMax));
  for (char& c : shown)
    if (!IsPrintable(c)) c = '?';
  if (value.size() > kShownValueMax) shown += "...";
  return shown;
}

RigChoiceResult Refused(std::string_view value, std::string_view why) {
  return {std::nullopt, "ZVKLOG_RIG \"" + Shown(value) + "\": " + std::string(why) + "; going on without a rig"};
}

// rest: what follows "rigctld:", none for "rigctld" alone.
RigChoiceResult ParseRigctld(std::string_view value, std::optional<std::string_view> rest) {
  std::string host = "localhost";
  int port = kRigctldPort;
  if (rest) {
    const auto colon = rest->find(':');
    // Without a second colon the count is npos and the whole rest is the host; "rigctld:" leaves
    // the host empty and is refused.
    const std::string_view host_text = rest->substr(0, colon);
    if (host_text.empty() || !std::all_of(host_text.begin(), host_text.end(), IsHostCharacter))
      return Refused(value, "the host of rigctld[:HOST[:PORT]] is not a host name or address");
    host = host_text;
    if (colon != std::string_view::npos) {
      const std::optional<int> number = Number(rest->substr(colon + 1), 5);
      if (!number || *number < 1 || *number > 65535)
        return Refused(value, "the port of rigctld[:HOST[:PORT]] is not a number from 1 to 65535");
      port = *number;
    }
  }
  return {RigChoice{kRigctldModel, host + ":" + std::to_string(port), 0}, {}};
}

}  // namespace

RigChoiceResult ParseRigChoice(std::optional<std::string_view> value) {
  if (!value || value->empty()) return {};
  const std::string_view text = *value;
  if (!std::all_of(text.begin(), text.end(), IsPrintable))
    return Refused(text, "holds a blank or a character that is not printable ASCII");
  if (text == "rigctld") return ParseRigctld(text, std::nullopt);
  if (text.starts_with("rigctld:")) return ParseRigctld(text, text.substr(8));

  const auto first = text.find(':');
  const std::optional<int> model = Number(text.substr(0, first), 6);
  // Without a colon the whole text was read as the model, so "3073" alone does give a number and
  // needs the test for npos.
  if (first == std::string_view::npos || !model || *model < 1)
    return Refused(text, "neither MODEL:DEVICE[:BAUD] (such as 3073:/dev/ttyUSB0:19200) nor rigctld[:HOST[:PORT]]");
  std::string_view device = text.substr(first + 1);
  int baud = 0;
  // A device path may hold colons itself (/dev/serial/by-path/...); a last
  // part of digits only is the baud rate.
  if (const auto last = device.rfind(':'); last != std::string_view::npos) {
    // In 3073:/dev/ttyUSB0:19200 the last part gives 19200 and the device is cut to /dev/ttyUSB0.
    // A last part such as "14.0" is no number and stays in the path.
    if (const std::optional<int> number = Number(device.substr(last + 1), 7)) {
      if (std::find(kBauds.begin(), kBauds.end(), *number) == kBauds.end())
        return Refused(text, "the baud rate is none of 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200");
      baud = *number;
      device = device.substr(0, last);
    }
  }
  // Tested after the rate is cut off, so "3073::19200", which leaves an empty device, is refused
  // too.
  if (!device.starts_with('/')) return Refused(text, "the device is no path such as /dev/ttyUSB0");
  return {RigChoice{*model, std::string(device), baud}, {}};
}

}  // namespace zvk::platform::rig
