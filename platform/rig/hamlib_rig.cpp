#include "platform/rig/hamlib_rig.h"

#include <fcntl.h>
#include <hamlib/rig.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cmath>
#include <cstring>
#include <future>
#include <utility>

#include "platform/linux/signal_stack.h"
#include "platform/rig/rigctld_child.h"

namespace zvk::platform::rig {
namespace {

using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;

constexpr auto kPollPeriod = 200ms;
constexpr auto kReopenPeriod = 3s;
// How often a child rigctld that does not listen yet is tried.
constexpr auto kListenLook = 250ms;
// How long one exchange with the radio may take before it counts as lost.
constexpr const char* kTimeoutMilliseconds = "500";
// Voice modes use the lower sideband below this frequency, the upper above.
constexpr std::int64_t kSidebandLimit = 10'000'000;

// hamlib's messages would land on the terminal.
int DropHamlibMessage(enum rig_debug_level_e, rig_ptr_t, const char*, va_list) { return RIG_OK; }

RigMode ModeOf(rmode_t mode) {
  if (mode == RIG_MODE_CW || mode == RIG_MODE_CWR) return RigMode::Cw;
  constexpr rmode_t kVoice = RIG_MODE_USB | RIG_MODE_LSB | RIG_MODE_AM | RIG_MODE_FM | RIG_MODE_WFM |
                             RIG_MODE_SAM | RIG_MODE_DSB | RIG_MODE_AMN | RIG_MODE_FMN | RIG_MODE_AMS;
  return (mode & kVoice) != 0 ? RigMode::Voice : RigMode::Other;
}

// A CAT device must be a serial port; a missing one may still be plugged in.
// Returns a problem text and whether the rig can still be tried.
std::pair<std::string, bool> CheckDevice(const std::string& device) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    std::string remedy = error == EACCES ? " (the serial port's group, usually dialout, lets the user in)" : "";
    return {"ZVKLOG_RIG: cannot open " + device + ": " + std::strerror(error) + remedy +
                "; it is tried again every few seconds",
            true};
  }
  termios modes{};
  const bool serial = tcgetattr(fd, &modes) == 0;
  const int error = errno;
  close(fd);
  if (!serial && (error == ENOTTY || error == EINVAL))
    return {"ZVKLOG_RIG: " + device + " is not a serial port; going on without a rig", false};
  return {{}, true};
}

}  // namespace

// One opened radio; closed and freed with the object.
class HamlibRig::Session {
 public:
  explicit Session(const RigChoice& choice) : rig_(rig_init(choice.model)) {
    if (!rig_) return;
    std::strncpy(rig_->state.rigport.pathname, choice.port.c_str(), HAMLIB_FILPATHLEN - 1);
    if (choice.baud > 0) rig_->state.rigport.parm.serial.rate = choice.baud;
    rig_set_conf(rig_, rig_token_lookup(rig_, "timeout"), kTimeoutMilliseconds);
    rig_set_conf(rig_, rig_token_lookup(rig_, "retry"), "0");
  }
  ~Session() {
    if (!rig_) return;
    if (open_) rig_close(rig_);
    rig_cleanup(rig_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Known() const { return rig_ != nullptr; }
  bool Open() {
    open_ = rig_open(rig_) == RIG_OK;
    // hamlib answers reads from a cache of half a second: the VFO would
    // reach the screen that much later.
    if (open_) rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
    return open_;
  }

  std::optional<RigReading> Read() {
    freq_t hertz = 0;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    if (rig_get_freq(rig_, RIG_VFO_CURR, &hertz) != RIG_OK) return std::nullopt;
    if (rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width) != RIG_OK) return std::nullopt;
    if (!std::isfinite(hertz) || hertz < 0 || hertz > 1e12) return std::nullopt;  // garbage
    return RigReading{true, std::llround(hertz), ModeOf(mode)};
  }

  bool Apply(const RigTuning& tuning) {
    if (tuning.hertz) {
      if (rig_set_freq(rig_, RIG_VFO_CURR, static_cast<freq_t>(*tuning.hertz)) != RIG_OK) return false;
      last_hertz_ = *tuning.hertz;
    }
    if (tuning.mode && *tuning.mode != RigMode::Other) {
      rmode_t mode = RIG_MODE_CW;
      if (*tuning.mode == RigMode::Voice) mode = last_hertz_ < kSidebandLimit ? RIG_MODE_LSB : RIG_MODE_USB;
      if (rig_set_mode(rig_, RIG_VFO_CURR, mode, RIG_PASSBAND_NOCHANGE) != RIG_OK) return false;
    }
    return true;
  }
  void Remember(const RigReading& reading) { last_hertz_ = reading.hertz; }

 private:
  RIG* rig_;
  bool open_ = false;
  std::int64_t last_hertz_ = 0;
};

struct HamlibRig::Shared {
  ~Shared() {
    if (wake_fd >= 0) close(wake_fd);
  }

  // Sleeps for the time, until a tuning is asked for, or until Stop. False after Stop.
  bool Rest(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, time, [this] { return stop || !tunings.empty(); });
    return !stop;
  }

  // Sleeps until the instant or Stop; a tuning asked for meanwhile waits
  // for the radio. False after Stop.
  bool WaitUntil(Clock::time_point instant) {
    std::unique_lock lock(mutex);
    changed.wait_until(lock, instant, [this] { return stop; });
    return !stop;
  }

  // Hands a reading taken after `tunings_done` tunings to the program thread.
  void Publish(const RigReading& reading, std::uint64_t tunings_done) {
    std::lock_guard lock(mutex);
    // A lost radio drops the tunings it did not make: once back, its reading rules.
    if (!reading.answering) tunings_done = tunings_asked;
    if (reading == published) return;
    published = reading;
    waiting = reading;
    waiting_after_tunings = tunings_done;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_fd, &one, sizeof one);
  }

  void Drain() {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read_bytes = read(wake_fd, &count, sizeof count);
  }

  int wake_fd = -1;  // made only for a radio chosen
  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  bool ended = false;  // the rig thread has left Run
  std::condition_variable ending;
  std::deque<RigTuning> tunings;
  std::uint64_t tunings_asked = 0;
  std::optional<RigReading> waiting;       // the reading not yet taken
  std::uint64_t waiting_after_tunings = 0;  // how many tunings it was taken after
  RigReading published;                     // the last reading handed over
  std::string problem;
};

HamlibRig::HamlibRig(std::optional<std::string_view> value) : shared_(std::make_shared<Shared>()) {
  RigChoiceResult parsed = ParseRigChoice(value);
  shared_->problem = parsed.problem;
  if (!parsed.choice) return;
  shared_->wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // The thread's first step, before it talks to the radio, says whether
  // hamlib knows the model and whether the device can be a CAT port.
  std::promise<bool> checked;
  std::future<bool> usable = checked.get_future();
  thread_ = std::thread([shared = shared_, choice = *parsed.choice, checked = std::move(checked)]() mutable {
    const posix::AlternateSignalStack signal_stack;
    rig_set_debug(RIG_DEBUG_NONE);
    rig_set_debug_callback(DropHamlibMessage, nullptr);
    bool usable = true;
    std::string problem;
    const bool own_rigctld = choice.model != kRigctldModel;
    std::optional<std::filesystem::path> rigctld;
    if (own_rigctld) std::tie(problem, usable) = CheckDevice(choice.port);
    if (usable && own_rigctld && !(rigctld = FindProgram("rigctld"))) {
      problem = "ZVKLOG_RIG: rigctld (Debian package libhamlib-utils) is not installed; going on without a rig";
      usable = false;
    }
    if (usable && !Session(choice).Known()) {
      problem = "ZVKLOG_RIG: hamlib knows no radio model " + std::to_string(choice.model) +
                " (rigctl -l lists them); going on without a rig";
      usable = false;
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->problem = problem;
    }
    checked.set_value(usable);
    if (usable && own_rigctld) RunOwnRigctld(*shared, choice, *rigctld);
    if (usable && !own_rigctld) RunAgainstRigctld(*shared, choice);
    std::lock_guard lock(shared->mutex);
    shared->ended = true;
    shared->ending.notify_all();
  });
  chosen_ = usable.get();
  if (!chosen_) Stop();
}

HamlibRig::~HamlibRig() { Stop(); }

int HamlibRig::wake_fd() const { return chosen_ ? shared_->wake_fd : -1; }

void HamlibRig::Stop() {
  constexpr auto kEndingTime = 1s;
  if (!thread_.joinable()) return;
  std::unique_lock lock(shared_->mutex);
  shared_->stop = true;
  shared_->changed.notify_all();
  const bool ended = shared_->ending.wait_for(lock, kEndingTime, [this] { return shared_->ended; });
  lock.unlock();
  if (ended) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

bool HamlibRig::Poll(Shared& shared, Session& session, const std::function<bool()>& child_well) {
  for (;;) {
    std::deque<RigTuning> tunings;
    std::uint64_t done = 0;
    {
      std::lock_guard lock(shared.mutex);
      tunings.swap(shared.tunings);
      done = shared.tunings_asked;
    }
    bool answered = true;
    for (const RigTuning& tuning : tunings) answered = answered && session.Apply(tuning);
    std::optional<RigReading> reading = answered ? session.Read() : std::nullopt;
    if (!reading) return true;
    session.Remember(*reading);
    shared.Publish(*reading, done);
    if (!shared.Rest(kPollPeriod)) return false;
    if (!child_well()) return true;
  }
}

void HamlibRig::RunAgainstRigctld(Shared& shared, const RigChoice& choice) {
  for (;;) {
    Session session(choice);
    if (session.Open() && !Poll(shared, session, [] { return true; })) return;
    shared.Publish(RigReading{}, 0);
    if (!shared.WaitUntil(Clock::now() + kReopenPeriod)) return;
  }
}

void HamlibRig::RunOwnRigctld(Shared& shared, const RigChoice& radio, const std::filesystem::path& rigctld) {
  RigctldChild child(radio, rigctld);
  for (;;) {
    if (!child.Check(Clock::now())) {
      shared.Publish(RigReading{}, 0);
      if (!shared.WaitUntil(child.NextStart())) return;
      child.Start(Clock::now());
      continue;
    }
    Session session(child.Address());
    const bool opened = session.Open();
    if (opened && !Poll(shared, session, [&child] { return child.Check(Clock::now()); })) return;
    shared.Publish(RigReading{}, 0);
    if (child.pid() == 0) continue;  // it ended: its back-off says when the next starts
    // A child that does not listen yet is looked at again soon; one that
    // listens but lost the radio is given the time to find it again.
    if (!shared.WaitUntil(Clock::now() + (opened ? kReopenPeriod : kListenLook))) return;
  }
}

std::optional<RigReading> HamlibRig::TakeChange() {
  if (!chosen_) return std::nullopt;
  std::lock_guard lock(shared_->mutex);
  shared_->Drain();
  std::optional<RigReading> taken = std::exchange(shared_->waiting, std::nullopt);
  // Taken before the radio made a tuning asked for since: it would undo that.
  if (taken && shared_->waiting_after_tunings < shared_->tunings_asked) return std::nullopt;
  return taken;
}

void HamlibRig::Tune(const RigTuning& tuning) {
  if (!chosen_) return;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->tunings.push_back(tuning);
    ++shared_->tunings_asked;
  }
  shared_->changed.notify_all();
}

std::string HamlibRig::TakeProblem() {
  std::lock_guard lock(shared_->mutex);
  return std::exchange(shared_->problem, {});
}

}  // namespace zvk::platform::rig
