#pragma once
// Which speaker sounds the side tone: ZVKLOG_AUDIO "alsa", "pcspkr" or
// "none"; unset, the sound card if there is one, else the PC speaker, else
// silence. No sound device is not an error.
#include <memory>

#include "platform/platform.h"

namespace zvk::platform::audio {

std::unique_ptr<Speaker> ChooseSpeaker();

}  // namespace zvk::platform::audio
