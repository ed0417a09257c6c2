#pragma once
// A speaker that makes no sound: no sound device, or ZVKLOG_AUDIO=none.
#include "platform/platform.h"

namespace zvk::platform::audio {

class SilentSpeaker : public Speaker {
 public:
  void Tone(MonoTime, int) override {}
};

}  // namespace zvk::platform::audio
