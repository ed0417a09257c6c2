#pragma once
// The keying line of the choice "none": nothing is keyed, the side tone
// alone follows the sending. Serial and parallel ports are not driven yet:
// choosing one says so instead of pretending to key.
#include <string>

#include "platform/platform.h"

namespace zvk::platform::keying {

class NoKeyingLine : public KeyingLine {
 public:
  std::string Open(int port_choice) override;
  void Release() override {}
  void Write(std::uint8_t) override {}
  std::uint8_t Read() override { return 0; }
};

}  // namespace zvk::platform::keying
