#pragma once
// Test doubles of the platform: a virtual clock whose sleeps advance time, a
// keyboard that plays a script of keys with virtual times, a transmitter
// that runs its queue as the virtual time passes, and a speaker and keying
// line that record what they were told, with the virtual time.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace zvk::platform::fake {

class FakeTransmitter;

class FakeClock : public Clock {
 public:
  explicit FakeClock(UtcDateTime start = {2003, 4, 26, 12, 0, 0, 0});
  UtcDateTime NowUtc() override;
  MonoTime Now() override { return now_; }
  void SleepUntil(MonoTime deadline) override;

  void Advance(std::chrono::nanoseconds d) { AdvanceTo(now_ + d); }
  // Moves the time on; the transmitter's edges due on the way run at their
  // own instants.
  void AdvanceTo(MonoTime t);
  // The transmitter whose queue the time drives.
  void Drive(FakeTransmitter& transmitter) { transmitter_ = &transmitter; }
  // True while the transmitter has an edge queued up to t: a wait until t
  // is then part of a transmission, not an idle wait for a key.
  bool TransmissionDueBy(MonoTime t) const;
  // Virtual time passed since the start.
  std::chrono::nanoseconds Elapsed() const { return now_ - MonoTime{}; }
  // Sets the UTC date and time that corresponds to the current virtual time.
  void SetUtc(UtcDateTime at);

  // How late each SleepUntil of the program wakes, as an ordinary thread's
  // sleeps do on a busy machine; the transmitter's edges still run at
  // their own instants.
  std::chrono::nanoseconds late_wake_up{0};

 private:
  MonoTime now_{};
  FakeTransmitter* transmitter_ = nullptr;
  std::int64_t utc_base_seconds_ = 0;  // UTC seconds since 1970 at virtual time zero
};

// Thrown when the program waits for a key after the script has run out.
struct ScriptExhausted {};

// A script item: a key, or a pause before the next key becomes available.
struct Pause {
  std::chrono::milliseconds duration;
};
// The place in the script of an action added with AddAction.
struct ActionSlot {
  std::size_t index;
};
using ScriptItem = std::variant<Key, Pause, ActionSlot>;

// A radio whose readings the test sets: each Report is a change the program
// takes at its next wait, and each tuning the program asks for moves the
// radio as a real one does.
class FakeRig : public Rig {
 public:
  bool Chosen() const override { return chosen; }
  std::optional<RigReading> TakeChange() override;
  void Tune(const RigTuning& tuning) override;
  std::string TakeProblem() override;

  void Report(const RigReading& reading);
  // A change to take: only a chosen radio has one, as only it wakes a wait.
  bool HasChange() const { return chosen && changed_; }
  const RigReading& reading() const { return reading_; }

  bool chosen = false;
  std::string problem;
  std::vector<RigTuning> tunings;

 private:
  RigReading reading_;
  bool changed_ = false;
};

// A server of the station's shared log and the other positions on it, as
// the test plays them: Arrive is an entry another position sent; what this
// position sends joins the stream (and comes back, as from a real server)
// while connected, and waits until it is otherwise.
class FakeStationNet : public StationNet {
 public:
  bool Chosen() const override { return chosen; }
  std::string TakeProblem() override { return std::exchange(problem, {}); }
  std::string LogName() const override { return log_name; }
  std::string ServerName() const override { return "127.0.0.1:6379"; }
  std::string Position() const override { return position; }
  void Join(const std::string& name) override { joined = name; }
  NetChanges TakeChanges() override;
  bool WaitCaughtUp(MonoTime) override { return connected; }
  void Send(const std::string& text) override;
  std::optional<long> NextSerial(long floor, Milliseconds wait) override;
  void SetSerial(long value) override { counter = value; }

  void Arrive(const std::string& text);
  // Down: nothing is read or taken; up again: what waited goes out.
  void SetConnected(bool up);
  // A change to take: only a chosen network has one, as only it wakes a wait.
  bool HasChange() const;

  bool chosen = false;
  bool connected = true;
  std::string position = "A";
  std::string log_name;
  std::string problem;
  std::string joined;  // the name joined, empty before
  std::vector<NetEntry> stream;
  std::vector<std::string> waiting;  // sent while down
  long counter = 0;                  // the station's serial counter

 private:
  std::size_t taken_ = 0;
  bool shown_connected_ = true;
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(FakeClock& clock, FakeRig* rig = nullptr) : clock_(clock), rig_(rig) {}
  // A wait for the rig also ends for a change of the network.
  void WatchNet(FakeStationNet* net) { net_ = net; }

  void Add(Key key) { script_.push_back(key); }
  void Add(Pause pause) { script_.push_back(pause); }
  // Runs when the script reaches it (the keys before it read and the pauses
  // before it passed), such as a VFO turned on the radio.
  void AddAction(std::function<void()> run) {
    script_.push_back(ActionSlot{actions_.size()});
    actions_.push_back(std::move(run));
  }
  // Each character of the text as an ordinary key.
  void Type(std::string_view text);
  bool Exhausted() const;

  Key ReadKey() override;
  bool KeyPressed() override;
  bool WaitForKey(MonoTime deadline) override;
  bool WaitForKeyOrRig(MonoTime deadline) override;
  // Keys read so far.
  std::size_t KeysRead() const { return keys_read_; }

 private:
  // Drops the leading pauses, turning them into the head key's ready time.
  bool HeadKey(MonoTime& ready_at);
  // Runs the actions the script reaches by the deadline, each at its own
  // instant; stops after one that leaves the rig with a change when
  // stop_for_rig. True when it stopped so.
  bool RunActionsDueBy(MonoTime deadline, bool stop_for_rig);
  bool Wait(MonoTime deadline, bool wake_for_rig);

  bool OtherChange() const { return (rig_ && rig_->HasChange()) || (net_ && net_->HasChange()); }

  FakeClock& clock_;
  FakeRig* rig_;
  FakeStationNet* net_ = nullptr;
  std::deque<ScriptItem> script_;
  std::vector<std::function<void()>> actions_;
  MonoTime last_read_{};
  std::size_t keys_read_ = 0;
};

class FakeConsole : public Console {
 public:
  void Present(const screen::TextScreen&) override { ++presents; }
  std::size_t presents = 0;
};

class RecordingSpeaker : public Speaker {
 public:
  struct Event {
    std::chrono::nanoseconds at;  // virtual time of the edge
    int hertz;                    // 0 for off
    int voice = 0;                // 0 the side tone's, -1 every voice of the band silenced
    double level = 1;
    bool flutter = false;
  };
  void Tone(MonoTime at, int hertz) override { events.push_back({at.time_since_epoch(), hertz}); }
  void VoiceTone(MonoTime at, int hertz, const ToneVoice& voice) override {
    events.push_back({at.time_since_epoch(), hertz, voice.id, voice.level, voice.flutter});
  }
  void SilenceVoices(MonoTime at) override { events.push_back({at.time_since_epoch(), 0, -1}); }
  void SetBand(const BandConditions& band) override { bands.push_back(band); }
  std::vector<Event> events;
  std::vector<BandConditions> bands;
};

class RecordingKeyingLine : public KeyingLine {
 public:
  explicit RecordingKeyingLine(FakeClock& clock) : clock_(clock) {}
  struct Event {
    std::chrono::nanoseconds at;
    LineState state;
  };
  std::string Open(int port_choice) override;
  bool Set(LineState s) override;
  std::string Failure() const override { return failed_ ? failure_text : ""; }
  bool Lost() const override { return failed_; }
  std::string TryAgain() override;
  void Release() override;
  std::string Device(int port_choice) const override {
    return port_choice >= 1 && port_choice <= 6 ? devices[static_cast<std::size_t>(port_choice - 1)] : "";
  }

  std::vector<Event> events;
  int opened_choice = 0;
  LineState state = LineState::Idle;
  std::string open_error;  // what Open returns, for tests of a missing device
  std::array<std::string, 6> devices;  // the devices of COM1-COM4, LPT1-LPT2; none named
  // The device fails at this Set (counted from 1), as a USB adapter pulled
  // out in the middle of a message, and is lost from then on: every Set
  // fails, and TryAgain too until the virtual time back_at.
  std::size_t fail_at_set = 0;
  std::string failure_text = "COM1: Input/output error";
  std::chrono::nanoseconds back_at = std::chrono::nanoseconds::max();
  std::string try_failure_text = "COM1: No such file or directory";
  // The virtual times of the tries while lost.
  std::vector<std::chrono::nanoseconds> tries;

 private:
  FakeClock& clock_;
  std::size_t sets_ = 0;
  bool failed_ = false;
};

// Runs its queue as the virtual time passes: each edge when the clock
// reaches its instant, on the line and the speaker.
class FakeTransmitter : public Transmitter {
 public:
  FakeTransmitter(FakeClock& clock, KeyingLine& line, Speaker& speaker);
  void Queue(const LineEdge& edge) override;
  MonoTime StopAfterElement() override;
  std::string TakeFault() override;
  bool RealTime() override { return real_time; }

  // For the clock: the instant of the next queued edge, and running it.
  std::optional<MonoTime> NextDue() const;
  void RunNext();
  // The instant of the last edge run (none before the first).
  std::optional<MonoTime> LastRun() const { return last_run_; }

  // What RealTime answers: a test of the keyer without real-time priority sets it false.
  bool real_time = true;

 private:
  void Run(const LineEdge& edge);

  FakeClock& clock_;
  KeyingLine& line_;
  Speaker& speaker_;
  std::deque<LineEdge> queue_;
  LineState state_ = LineState::Idle;
  int hertz_ = 0;
  std::string fault_;
  std::optional<MonoTime> last_run_;
};

class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) : state_(seed ? seed : 1) {}
  std::uint32_t Next(std::uint32_t range) override;

 private:
  std::uint64_t state_;
};

// A whole fake platform over a folder.
struct FakePlatform {
  explicit FakePlatform(std::filesystem::path folder, UtcDateTime start = {2003, 4, 26, 12, 0, 0, 0});
  FakeClock clock;
  FakeRig rig;
  FakeStationNet net;
  ScriptedKeyboard keyboard{clock, &rig};
  FakeConsole console;
  RecordingSpeaker speaker;
  RecordingKeyingLine keying{clock};
  FakeTransmitter transmitter{clock, keying, speaker};
  SeededRandom random;
  std::size_t free_memory = 64u * 1024 * 1024;
  Platform platform;
};

}  // namespace zvk::platform::fake
