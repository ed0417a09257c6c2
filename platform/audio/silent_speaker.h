#pragma once
// A speaker that makes no sound: machines without a sound device, and
// until the sound card and PC speaker outputs exist.
#include "platform/platform.h"

namespace zvk::platform::audio {

class SilentSpeaker : public Speaker {
 public:
  void ToneOn(int) override {}
  void ToneOff() override {}
};

}  // namespace zvk::platform::audio
