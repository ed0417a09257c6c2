/*
 * Sounds a tone by one event written to an input device, or by an ioctl on the console where no
 * such device opens. Open settles which, and the kind it stores decides how Tone uses the
 * descriptor and whether the destructor closes it.
 */
#include "platform/audio/pc_speaker.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

namespace zvk::platform::audio {
namespace {

// The PIT's input clock: KIOCSOUND takes its divisor.
constexpr long kTimerHertz = 1193180;
constexpr int kEventDevices = 32;

int OpenPcSpeakerInput() {
  for (int n = 0; n < kEventDevices; ++n) {
    const std::string path = "/dev/input/event" + std::to_string(n);
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) continue;
    char name[64] = {};
    // One byte less than the buffer, so the zeroed last byte still ends the name for strcmp.
    if (ioctl(fd, EVIOCGNAME(sizeof name - 1), name) >= 0 && std::strcmp(name, "PC Speaker") == 0) return fd;
    close(fd);
  }
  return -1;
}

// The terminal when it is a Linux virtual console (KDGETMODE answers only there).
int ConsoleFd() {
  int mode = 0;
  return ioctl(STDIN_FILENO, KDGETMODE, &mode) == 0 ? STDIN_FILENO : -1;
}

}  // namespace

std::unique_ptr<PcSpeaker> PcSpeaker::Open() {
  if (const int fd = OpenPcSpeakerInput(); fd >= 0) return std::unique_ptr<PcSpeaker>(new PcSpeaker(fd, Kind::InputDevice));
  if (const int fd = ConsoleFd(); fd >= 0 && ioctl(fd, KIOCSOUND, 0) == 0)
    return std::unique_ptr<PcSpeaker>(new PcSpeaker(fd, Kind::Console));
  return nullptr;
}

PcSpeaker::~PcSpeaker() {
  Tone(MonoClock::now(), 0);
  // The console's descriptor is standard input, which the rest of the program still needs.
  if (kind_ == Kind::InputDevice) close(fd_);
}

void PcSpeaker::Tone(MonoTime, int hertz) {
  if (kind_ == Kind::Console) {
    // 700 Hz gives 1193180 / 700 = 1704; zero or less skips the division and stops the tone.
    ioctl(fd_, KIOCSOUND, hertz > 0 ? kTimerHertz / hertz : 0);
    return;
  }
  input_event event{};
  event.type = EV_SND;
  event.code = SND_TONE;
  event.value = hertz;
  [[maybe_unused]] const ssize_t written = write(fd_, &event, sizeof event);
}

}  // namespace zvk::platform::audio
