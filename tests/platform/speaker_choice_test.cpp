// Which speaker ZVKLOG_AUDIO and ZVKLOG_ALSA_DEVICE choose, and that a sound
// device that cannot be had is silence, with nothing said on stderr (where
// ALSA would write over the screen).
#include "platform/audio/speaker_choice.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/silent_speaker.h"

namespace zvk::platform::audio {
namespace {

class Environment {
 public:
  Environment(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    setenv(name, value, 1);
  }
  ~Environment() {
    if (before_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, before_.c_str(), 1);
    }
  }

 private:
  const char* name_;
  std::string before_;
};

TEST(SpeakerChoice, NoDeviceToBeHadIsSilenceWithNothingOnStderr) {
  struct Case {
    const char* audio;
    const char* device;
    bool silent;  // else the PC speaker if the machine has one
  } cases[] = {{"none", "default", true},
               {"alsa", "no_such_device", true},
               {"", "no_such_device", false},
               {"pcspkr", "default", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.audio);
    Environment audio("ZVKLOG_AUDIO", c.audio);
    Environment device("ZVKLOG_ALSA_DEVICE", c.device);
    ::testing::internal::CaptureStderr();
    auto speaker = ChooseSpeaker();
    speaker->Tone(MonoClock::now(), 544);
    speaker->Tone(MonoClock::now(), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(speaker, nullptr);
    if (c.silent) {
      EXPECT_NE(dynamic_cast<SilentSpeaker*>(speaker.get()), nullptr);
    }
  }
}

}  // namespace
}  // namespace zvk::platform::audio
