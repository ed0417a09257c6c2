#include "report/offline_platform.h"

#include <cerrno>

#include "common/exits.h"
#include "platform/audio/silent_speaker.h"
#include "platform/linux/system_clock.h"

namespace zvk::report {
namespace {

class NoConsole : public platform::Console {
 public:
  void Present(const screen::TextScreen&) override {}
};

// Nothing reads keys in a run without a terminal: a wait for one is a
// fault, reported rather than waited out.
class NoKeyboard : public platform::Keyboard {
 public:
  // Only the blocking read throws; the two polls below return false at once, even when a wait was
  // asked for.
  Key ReadKey() override { ThrowIoError("read a key", "", ENOTTY); }
  bool KeyPressed() override { return false; }
  bool WaitForKey(platform::MonoTime) override { return false; }
};

class NoKeyingLine : public platform::KeyingLine {
 public:
  std::string Open(int) override { return {}; }
  bool Set(platform::LineState) override { return true; }
  std::string Failure() const override { return {}; }
  void Release() override {}
};

class NoTransmitter : public platform::Transmitter {
 public:
  void Queue(const platform::LineEdge&) override {}
  // Nothing queued is ever sent, so there is no element to wait for and the stop time is now.
  platform::MonoTime StopAfterElement() override { return platform::MonoClock::now(); }
  std::string TakeFault() override { return {}; }
  bool RealTime() override { return false; }
};

}  // namespace

struct OfflinePlatform::Parts {
  NoConsole console;
  NoKeyboard keyboard;
  platform::posix::SystemClock clock;
  platform::audio::SilentSpeaker speaker;
  NoKeyingLine keying;
  NoTransmitter transmitter;
  platform::posix::ClockSeededRandom random;
  platform::NoRig rig;
};

// parts_ is declared before platform_ in the class, so the devices exist when platform_ is bound
// to them; swapping the members would break this.
OfflinePlatform::OfflinePlatform(std::filesystem::path folder)
    : parts_(std::make_unique<Parts>()),
      platform_{parts_->console, parts_->keyboard, parts_->clock, parts_->speaker, parts_->keying,
                parts_->transmitter, parts_->random, parts_->rig, {}, std::move(folder)} {}

// Defined here because the unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
OfflinePlatform::~OfflinePlatform() = default;

}  // namespace zvk::report
