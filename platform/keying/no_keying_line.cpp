/*
 * Opens no device: a choice from 1 to 6 gets a refusal naming its port (5 gives LPT1), any other
 * an empty string.
 */
#include "platform/keying/no_keying_line.h"

namespace zvk::platform::keying {

std::string NoKeyingLine::Open(int port_choice) {
  if (port_choice < 1 || port_choice > 6) return "";
  const std::string port = port_choice <= 4 ? "COM" + std::to_string(port_choice) : "LPT" + std::to_string(port_choice - 4);
  return port + ": keying ports are not supported by this version; the side tone alone follows the sending";
}

}  // namespace zvk::platform::keying
