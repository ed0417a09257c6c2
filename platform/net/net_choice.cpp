/*
 * Splits a server address text into host, port and log name, and checks or makes position names.
 * The scheme is taken off first, then the text after the first slash, then host and port are
 * parted, with or without brackets. The first rule broken ends the parse with a one-line problem
 * and no choice; an absent or empty value gives neither.
 */
#include "platform/net/net_choice.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zvk::platform::net {
namespace {

bool HostCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }
bool NameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '_' || c == '.';
}
bool PositionCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

NetChoiceResult Refused(const std::string& why) {
  return {std::nullopt, "ZVKLOG_NET: " + why + "; running alone"};
}

}  // namespace

NetChoiceResult ParseNetChoice(std::optional<std::string_view> value) {
  if (!value || value->empty()) return {};
  constexpr std::string_view kScheme = "redis://";
  std::string_view rest = *value;
  if (rest.substr(0, kScheme.size()) != kScheme) return Refused("not redis://HOST[:PORT][/NAME]");
  rest.remove_prefix(kScheme.size());
  NetChoice choice;
  const std::size_t slash = rest.find('/');
  std::string_view address = rest.substr(0, slash);
  if (slash != std::string_view::npos) {
    const std::string_view name = rest.substr(slash + 1);
    if (name.empty() || name.size() > kNameMax || !std::all_of(name.begin(), name.end(), NameCharacter))
      return Refused("NAME has 1 to 32 letters, digits or /-_.");
    choice.name = std::string(name);
  }
  std::string_view port;
  // Kept apart from port, so that a colon with nothing after it is refused and does not pass for
  // the default port.
  bool has_port = false;
  if (!address.empty() && address.front() == '[') {
    const std::size_t close = address.find(']');
    if (close == std::string_view::npos) return Refused("an IPv6 address lacks its ]");
    // For [::1]:7000 close is 4, the host is ::1 and after is :7000.
    choice.host = std::string(address.substr(1, close - 1));
    const std::string_view after = address.substr(close + 1);
    if (!after.empty() && after.front() != ':') return Refused("text after the IPv6 address");
    has_port = !after.empty();
    if (has_port) port = after.substr(1);
    const bool ipv6 = !choice.host.empty() && std::all_of(choice.host.begin(), choice.host.end(), [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
    if (!ipv6) return Refused("not an IPv6 address in the brackets");
  } else {
    // An IPv6 address without brackets fails below: ::1 leaves an empty host, fe80::1 leaves the
    // port text :1.
    const std::size_t colon = address.find(':');
    choice.host = std::string(address.substr(0, colon));
    has_port = colon != std::string_view::npos;
    if (has_port) port = address.substr(colon + 1);
    if (choice.host.empty() || choice.host.size() > 253 ||
        !std::all_of(choice.host.begin(), choice.host.end(), HostCharacter))
      return Refused("no host name");
  }
  if (has_port) {
    int number = 0;
    // from_chars stops at the first character that is no digit, so end must reach the end of the
    // text: 63x is refused.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
      return Refused("PORT is a number from 1 to 65535");
    choice.port = number;
  }
  return {choice, ""};
}

bool ValidPosition(std::string_view position) {
  return !position.empty() && position.size() <= kPositionMax &&
         std::all_of(position.begin(), position.end(), PositionCharacter);
}

std::string PositionOfHost(std::string_view host) {
  std::string position;
  for (char c : host.substr(0, host.find('.'))) {
    if (position.size() == kPositionMax) break;
    if (PositionCharacter(c)) position += c;
  }
  return position.empty() ? "POS" : position;
}

}  // namespace zvk::platform::net
