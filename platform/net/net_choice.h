#pragma once
// ZVKLOG_NET, ZVKLOG_POSITION: which server and station log a position
// joins, and what it calls itself. Pure functions of the texts, so that any
// value can be tried.
#include <optional>
#include <string>
#include <string_view>

namespace zvk::platform::net {

inline constexpr int kRedisPort = 6379;
inline constexpr std::size_t kNameMax = 32;      // a station log's name
inline constexpr std::size_t kPositionMax = 12;  // a position's name

struct NetChoice {
  std::string host;
  int port = kRedisPort;
  std::string name;  // empty: the own call
  bool operator==(const NetChoice&) const = default;
};

struct NetChoiceResult {
  std::optional<NetChoice> choice;  // none: no network
  std::string problem;              // why the value was refused; empty when it was not
};

// redis://HOST[:PORT][/NAME]. HOST is a host name, an IPv4 address or an
// IPv6 address in brackets; NAME holds letters, digits and "/-_.". An unset
// or empty value is no network and no problem.
NetChoiceResult ParseNetChoice(std::optional<std::string_view> value);

// Whether a text can name a position: 1 to 12 letters, digits, "-" or "_".
bool ValidPosition(std::string_view position);
// A position name made of a host name: its first label, the characters a
// position may hold, at most 12; "POS" when none is left.
std::string PositionOfHost(std::string_view host);

}  // namespace zvk::platform::net
