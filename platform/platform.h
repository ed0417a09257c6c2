#pragma once
// The outside world of both programs, behind a few small interfaces. These
// are the only virtual classes of the system: the Linux implementations live
// in term/, audio/ and keying/, the test doubles in fake/.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/key.h"

namespace zvk::screen {
class TextScreen;
}

namespace zvk::platform {

using MonoClock = std::chrono::steady_clock;
using MonoTime = MonoClock::time_point;
using Milliseconds = std::chrono::milliseconds;

// Shows the screen model. Present sends what changed since the last call,
// the cursor included.
class Console {
 public:
  virtual ~Console() = default;
  virtual void Present(const screen::TextScreen& screen) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key arrives.
  virtual Key ReadKey() = 0;
  // True when a key is waiting; returns at once.
  virtual bool KeyPressed() = 0;
  // Waits until a key is waiting or the deadline passes; true when a key is
  // waiting. Costs no CPU while it waits.
  virtual bool WaitForKey(MonoTime deadline) = 0;
  // As WaitForKey, and also returns (false) as soon as the rig or the
  // station's network has a change to take: the operating loop sleeps in
  // one wait for all of them.
  virtual bool WaitForKeyOrRig(MonoTime deadline) { return WaitForKey(deadline); }
};

// The system date and time, taken as UTC.
struct UtcDateTime {
  int year = 2003, month = 4, day = 26;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcDateTime NowUtc() = 0;
  virtual MonoTime Now() = 0;
  // Sleeps until the monotonic clock reaches the deadline (at once if it has).
  virtual void SleepUntil(MonoTime deadline) = 0;
};

// A voice of a simulated band beside the side tone: a station's strength
// (1 at full) and whether it flutters.
struct ToneVoice {
  int id = 1;
  double level = 1.0;
  bool flutter = false;
  bool operator==(const ToneVoice&) const = default;
};

// The band the simulated stations are heard on. Off, the speaker sounds
// tones alone; on, through a receiver filter at pitch with its bandwidth,
// with each condition whose figure is above 0. All of it is drawn from seed.
struct BandConditions {
  bool on = false;
  int pitch = 550;
  int bandwidth = 300;
  double noise = 0;           // QRN floor after the filter, RMS, as a share of a full-strength station
  double crashes_per_second = 0;
  double qsb_depth = 0;       // 0 to 1: how deep each station fades
  double qsb_seconds = 6;     // its fades' typical period
  double flutter_depth = 0;   // on the voices that flutter
  double flutter_hertz = 20;
  // Another station running on the band: its keying as alternating on and
  // off durations (repeated, with pauses and tune-ups between), its pitch
  // and strength; none when empty.
  std::vector<std::chrono::nanoseconds> qrm_keying;
  int qrm_hertz = 0;
  double qrm_level = 0;
  std::uint64_t seed = 1;
  bool operator==(const BandConditions&) const = default;
};

// The side tone and the trainer's stations: timestamped tone edges. Each
// call of Tone is made at (or a moment after) its instant, which the caller
// passes, so that a sound card can place the edge on its exact sample.
class Speaker {
 public:
  virtual ~Speaker() = default;
  // From instant at on, a tone of hertz; 0 is silence. The side tone's voice.
  virtual void Tone(MonoTime at, int hertz) = 0;
  // The same for a voice of the band; its edges may come ahead of their
  // instants, in order within the voice. A speaker of one tone sounds them
  // as it sounds the side tone.
  virtual void VoiceTone(MonoTime at, int hertz, const ToneVoice& /*voice*/) { Tone(at, hertz); }
  // Every voice of the band falls silent from the instant on; its edges
  // still to come are dropped.
  virtual void SilenceVoices(MonoTime at) { Tone(at, 0); }
  virtual void SetBand(const BandConditions& /*band*/) {}
  // What failed while sounding, once (the output is silent from then on);
  // empty when nothing did.
  virtual std::string TakeFault() { return {}; }
};

// The three states of the transmitter's lines; each device keeps its own
// bit values for them.
enum class LineState : std::uint8_t { Idle, Ptt, KeyDown };

// The keying port's control lines.
class KeyingLine {
 public:
  virtual ~KeyingLine() = default;
  // Opens the port of a keying-port choice (1-4 COM1-COM4, 5-6 LPT1-LPT2,
  // 7 none) and sets its lines idle. Returns an empty text on success, else a
  // short message naming the device, the reason and the remedy; keying then
  // drives the side tone alone.
  virtual std::string Open(int port_choice) = 0;
  // Sets the lines. False when the device failed (a USB adapter pulled out):
  // Failure() then says what happened, and the line is lost: it keys
  // nothing, and every Set fails, until TryAgain brings it back.
  virtual bool Set(LineState state) = 0;
  virtual std::string Failure() const = 0;
  // Whether the port failed while keying and has not answered since (a
  // line that cannot fail never is).
  virtual bool Lost() const { return false; }
  // Opens a lost port again with its lines idle. Empty when it answers
  // (or was not lost), else why not ("COM1: No such file or directory").
  // Call it only while nothing is queued on the transmitter.
  virtual std::string TryAgain() { return {}; }
  // Sets the lines idle and releases the port (safe to call at any time).
  virtual void Release() = 0;
  // The device that Open would open for a port choice (1-6), to show beside
  // the choice; empty where the line names none.
  virtual std::string Device(int /*port_choice*/) const { return ""; }
};

// One edge of a transmission: from instant at on, the line in this state
// (none: the line stays as it is, for sound alone) and the tone at hertz
// (0 silent).
struct LineEdge {
  MonoTime at;
  std::optional<LineState> line = LineState::Idle;
  int hertz = 0;
};

// Runs queued line edges at their instants on a thread of its own, and hands
// the same instants to the speaker, so that the keying does not depend on
// what the program thread is doing.
class Transmitter {
 public:
  virtual ~Transmitter() = default;
  // Queues an edge; instants never go back. An instant already past runs at once.
  virtual void Queue(const LineEdge& edge) = 0;
  // Ends the transmission after the element being keyed: keeps the key-up
  // that ends it and drops every later edge; with the key up, drops them all
  // and silences the tone. Returns the instant the key is (or was) up.
  virtual MonoTime StopAfterElement() = 0;
  // What failed while keying, once; empty when nothing did. The queue was
  // dropped and the tone silenced when it happened.
  virtual std::string TakeFault() = 0;
  // Whether the edges are timed at real-time priority; without it a busy
  // machine can make them late.
  virtual bool RealTime() = 0;
};

// The transceiver's mode as the log sees it: CW (CW and CW-R), a voice mode
// (SSB, AM, FM), or another one (data modes), which the log does not follow.
enum class RigMode : std::uint8_t { Cw, Voice, Other };

// What the radio reported at its last poll.
struct RigReading {
  bool answering = false;  // false while the radio does not answer
  std::int64_t hertz = 0;
  RigMode mode = RigMode::Other;
  bool operator==(const RigReading&) const = default;
};

// What the program asks the radio to do; an absent part stays as it is. A
// voice mode becomes the sideband usual below and above 10 MHz.
struct RigTuning {
  std::optional<std::int64_t> hertz;
  std::optional<RigMode> mode;
};

// The transceiver over its CAT port. A rig thread of its own does every
// exchange with the radio, so no call here ever blocks the program thread.
class Rig {
 public:
  virtual ~Rig() = default;
  // False when no radio was chosen: nothing is read or tuned.
  virtual bool Chosen() const = 0;
  // The reading when it changed since the last call; returns at once.
  virtual std::optional<RigReading> TakeChange() = 0;
  // Queues a tuning for the rig thread; returns at once. A reading taken
  // before the radio was tuned is never handed out after this call.
  virtual void Tune(const RigTuning& tuning) = 0;
  // What was wrong with the choice of radio, once; empty when nothing was.
  virtual std::string TakeProblem() = 0;
};

// No radio chosen.
class NoRig : public Rig {
 public:
  bool Chosen() const override { return false; }
  std::optional<RigReading> TakeChange() override { return std::nullopt; }
  void Tune(const RigTuning&) override {}
  std::string TakeProblem() override { return {}; }
};

// One entry of the station's shared log as the server holds it: its id in
// the stream and its text, both as read (outside input).
struct NetEntry {
  std::string id;
  std::string text;
  bool operator==(const NetEntry&) const = default;
};

// What the network thread gathered since the last take.
struct NetChanges {
  std::vector<NetEntry> entries;  // new entries of the stream, in its order
  bool caught_up = false;         // the stream was read to its end (once is enough)
  bool connected = false;         // the server answers now
  std::vector<std::string> notes; // entries the thread could not read, one note each
};

// The station's shared log on a server, for the positions of a
// multi-operator station. A thread of its own does every exchange with the
// server, so that no call here waits for the network (but NextSerial, which
// waits a bounded moment for its answer).
class StationNet {
 public:
  virtual ~StationNet() = default;
  // False when no server was set: nothing is joined.
  virtual bool Chosen() const = 0;
  // What was wrong with the setting, once; empty when nothing was.
  virtual std::string TakeProblem() = 0;
  // The station log the setting names (empty: the caller's default).
  virtual std::string LogName() const = 0;
  // The server as shown to the operator: host and port, never a password.
  virtual std::string ServerName() const = 0;
  // This position's name (ZVKLOG_POSITION, else the host name).
  virtual std::string Position() const = 0;
  // Starts reading and writing the stream of the station log `name`, from
  // its start.
  virtual void Join(const std::string& name) = 0;
  // What came since the last call; returns at once.
  virtual NetChanges TakeChanges() = 0;
  // Waits until the stream was read to its end, or the deadline; true when it was.
  virtual bool WaitCaughtUp(MonoTime deadline) = 0;
  // Queues an event for the stream; sent again after a fault until the
  // server took it.
  virtual void Send(const std::string& text) = 0;
  // The station's next serial number, at least floor, taken atomically on
  // the server; none when the server does not answer within wait.
  virtual std::optional<long> NextSerial(long floor, Milliseconds wait) = 0;
  // Sets the station's serial counter: the next number taken is value + 1.
  virtual void SetSerial(long value) = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  // A number from 0 to range - 1 (0 when range is 0).
  virtual std::uint32_t Next(std::uint32_t range) = 0;
};

// Everything one run of a program reaches of the outside world.
struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  KeyingLine& keying;
  Transmitter& transmitter;
  Random& random;
  Rig& rig;
  // The bytes of memory the program can count on having.
  std::function<std::size_t()> available_memory;
  // The station folder: every file of the run is read and written here.
  std::filesystem::path folder;
  // The station's shared log; none: this position runs alone.
  StationNet* net = nullptr;
};

}  // namespace zvk::platform
