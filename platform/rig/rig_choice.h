#pragma once
// ZVKLOG_RIG: which radio the rig thread talks to. Either MODEL:DEVICE[:BAUD]
// (a hamlib model number and the CAT port, 3073:/dev/ttyUSB0:19200) or
// rigctld[:HOST[:PORT]] (a running rigctld, reached through hamlib's network
// model). A pure function of the text, so that any value can be tried.
#include <optional>
#include <string>
#include <string_view>

namespace zvk::platform::rig {

// hamlib's network model, which talks to rigctld, and rigctld's own port.
inline constexpr int kRigctldModel = 2;
inline constexpr int kRigctldPort = 4532;

struct RigChoice {
  int model = 0;
  std::string port;  // the CAT device, or HOST:PORT of rigctld
  int baud = 0;      // 0: the model's own default
  bool operator==(const RigChoice&) const = default;
};

struct RigChoiceResult {
  std::optional<RigChoice> choice;  // none: no rig
  std::string problem;              // why the value was refused; empty when it was not
};

// An unset or empty value is no rig and no problem.
RigChoiceResult ParseRigChoice(std::optional<std::string_view> value);

}  // namespace zvk::platform::rig
