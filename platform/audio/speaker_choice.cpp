/*
 * Turns two environment variables into one speaker, with a silent one as the last resort, so that
 * the caller never gets null.
 */
#include "platform/audio/speaker_choice.h"

#include <cstdlib>
#include <string>

#include "platform/audio/alsa_speaker.h"
#include "platform/audio/pc_speaker.h"
#include "platform/audio/silent_speaker.h"

namespace zvk::platform::audio {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::unique_ptr<Speaker> SoundCard() {
  std::string device = Environment("ZVKLOG_ALSA_DEVICE");
  return AlsaSpeaker::Open(device.empty() ? "default" : device);
}

}  // namespace

std::unique_ptr<Speaker> ChooseSpeaker() {
  const std::string choice = Environment("ZVKLOG_AUDIO");
  std::unique_ptr<Speaker> speaker;
  if (choice == "none") {
    // silence asked for
  } else if (choice == "alsa") {
    speaker = SoundCard();
  } else if (choice == "pcspkr") {
    speaker = PcSpeaker::Open();
  } else {
    // Unset, empty and unknown values all come here.
    speaker = SoundCard();
    if (!speaker) speaker = PcSpeaker::Open();
  }
  // A device asked for by name has no other tried in its place: "alsa" without a card is silent.
  if (!speaker) speaker = std::make_unique<SilentSpeaker>();
  return speaker;
}

}  // namespace zvk::platform::audio
