#pragma once
// The PC speaker: the "PC Speaker" input device's SND_TONE, or KIOCSOUND on
// a Linux console. It has no samples to place an edge on: each edge is set
// when it is handed over, which the transmitter does at the edge's instant.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace zvk::platform::audio {

class PcSpeaker : public Speaker {
 public:
  // The speaker, or null when there is none this program may sound.
  static std::unique_ptr<PcSpeaker> Open();
  ~PcSpeaker() override;
  PcSpeaker(const PcSpeaker&) = delete;
  PcSpeaker& operator=(const PcSpeaker&) = delete;

  void Tone(MonoTime at, int hertz) override;

 private:
  enum class Kind { InputDevice, Console };
  PcSpeaker(int fd, Kind kind) : fd_(fd), kind_(kind) {}

  int fd_;
  Kind kind_;
};

}  // namespace zvk::platform::audio
