/*
 * Plays the platform in virtual time, so a program's keys, radio, keying and network run without
 * devices. Time moves only in FakeClock::AdvanceTo, which runs the transmitter's due edges on the
 * way and so drives the keying line and the speaker. ScriptedKeyboard advances that clock as the
 * program reads or waits, running scripted actions as they are reached. The rig and the network
 * hold changes until taken, and a pending one can end a keyboard wait early.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace zvk::platform::fake {
namespace {

// Days since 1970-01-01. Years are counted from March, so a leap day falls at a year's end:
// 2003-04-26 gives era 5, yoe 3, doy 56, doe 1151, and so 12168.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

FakeClock::FakeClock(UtcDateTime start) { SetUtc(start); }

void FakeClock::SetUtc(UtcDateTime at) {
  std::int64_t seconds = DaysFromCivil(at.year, at.month, at.day) * 86400 + at.hour * 3600 +
                         at.minute * 60 + at.second;
  auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Elapsed()).count();
  // The base is the UTC time at virtual time zero, as NowUtc adds the elapsed time back.
  // Hundredths come from the elapsed time alone.
  utc_base_seconds_ = seconds - elapsed;
}

UtcDateTime FakeClock::NowUtc() {
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
  std::time_t t = static_cast<std::time_t>(utc_base_seconds_ + elapsed / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return UtcDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,          tm.tm_sec,     static_cast<int>((elapsed % 1000) / 10)};
}

void FakeClock::SleepUntil(MonoTime deadline) {
  // A deadline already past returns at once, as clock_nanosleep does.
  AdvanceTo(deadline > now_ ? deadline + late_wake_up : deadline);
}

void FakeClock::AdvanceTo(MonoTime t) {
  while (transmitter_) {
    // Asked anew each round, since running an edge can empty the queue after a fault.
    std::optional<MonoTime> due = transmitter_->NextDue();
    if (!due || *due > t) break;
    // An overdue edge runs without turning the clock back.
    if (*due > now_) now_ = *due;
    transmitter_->RunNext();
  }
  if (t > now_) now_ = t;
}

bool FakeClock::TransmissionDueBy(MonoTime t) const {
  if (!transmitter_) return false;
  std::optional<MonoTime> due = transmitter_->NextDue();
  return due && *due <= t;
}

void ScriptedKeyboard::Type(std::string_view text) {
  for (char c : text) Add(Key::Char(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeyboard::Exhausted() const {
  for (const auto& item : script_)
    if (std::holds_alternative<Key>(item)) return false;
  return true;
}

// Leaves the script as it is. ready_at is set even when no key is ahead, and Wait relies on that:
// last read at 1 s, then pauses of 200 and 300 ms, give 1.5 s.
bool ScriptedKeyboard::HeadKey(MonoTime& ready_at) {
  ready_at = last_read_;
  for (const auto& item : script_) {
    if (const auto* pause = std::get_if<Pause>(&item)) {
      ready_at += pause->duration;
    } else if (std::holds_alternative<Key>(item)) {
      return true;
    } else {
      return false;  // RunActionsDueBy runs the action first
    }
  }
  return false;
}

bool ScriptedKeyboard::RunActionsDueBy(MonoTime deadline, bool stop_for_rig) {
  for (;;) {
    MonoTime at = last_read_;
    auto item = script_.begin();
    for (; item != script_.end() && std::holds_alternative<Pause>(*item); ++item) at += std::get<Pause>(*item).duration;
    if (item == script_.end() || !std::holds_alternative<ActionSlot>(*item) || at > deadline) return false;
    clock_.AdvanceTo(at);
    // Copied out before the erase, which invalidates item. The slot is gone before its action
    // runs, so the action sees only what follows it.
    const std::size_t index = std::get<ActionSlot>(*item).index;
    script_.erase(script_.begin(), item + 1);
    // The pauses after it count from its instant.
    last_read_ = at;
    actions_[index]();
    if (stop_for_rig && OtherChange()) return true;
  }
}

Key ScriptedKeyboard::ReadKey() {
  MonoTime ready_at;
  // With no limit on the deadline, every action ahead of the next key runs first, however far off.
  RunActionsDueBy(MonoTime::max(), false);
  if (!HeadKey(ready_at)) throw ScriptExhausted{};
  clock_.AdvanceTo(ready_at);
  while (std::holds_alternative<Pause>(script_.front())) script_.pop_front();
  Key key = std::get<Key>(script_.front());
  script_.pop_front();
  // The next pause counts from the actual reading, which may be later than the instant the key was
  // ready.
  last_read_ = clock_.Now();
  ++keys_read_;
  return key;
}

bool ScriptedKeyboard::KeyPressed() {
  MonoTime ready_at;
  RunActionsDueBy(clock_.Now(), false);
  return HeadKey(ready_at) && ready_at <= clock_.Now();
}

bool ScriptedKeyboard::WaitForKey(MonoTime deadline) { return Wait(deadline, false); }

bool ScriptedKeyboard::WaitForKeyOrRig(MonoTime deadline) { return Wait(deadline, true); }

bool ScriptedKeyboard::Wait(MonoTime deadline, bool wake_for_rig) {
  // A change already pending ends the wait before time moves or any action runs.
  if (wake_for_rig && OtherChange()) return false;
  if (RunActionsDueBy(deadline, wake_for_rig)) return false;
  MonoTime ready_at;
  // Also false when an action lies ahead, but that action is then due after the deadline, so the
  // script does not count as exhausted.
  bool key_ahead = HeadKey(ready_at);
  // After the last key, trailing pauses still let time pass; waiting beyond
  // them for a key that will never come would loop for ever.
  if (!key_ahead && deadline >= ready_at && !clock_.TransmissionDueBy(deadline)) throw ScriptExhausted{};
  if (key_ahead && ready_at <= deadline) {
    clock_.AdvanceTo(ready_at);
    return true;
  }
  clock_.AdvanceTo(deadline);
  return false;
}

std::optional<RigReading> FakeRig::TakeChange() {
  if (!HasChange()) return std::nullopt;
  // Several reports between two takes merge into one change with the latest reading.
  changed_ = false;
  return reading_;
}

void FakeRig::Tune(const RigTuning& tuning) {
  tunings.push_back(tuning);
  RigReading moved = reading_;
  if (tuning.hertz) moved.hertz = *tuning.hertz;
  if (tuning.mode) moved.mode = *tuning.mode;
  // Tuning to the present reading is recorded but raises no change, so it wakes no wait.
  if (moved.answering && !(moved == reading_)) Report(moved);
}

std::string FakeRig::TakeProblem() { return std::exchange(problem, {}); }

void FakeRig::Report(const RigReading& reading) {
  reading_ = reading;
  changed_ = true;
}

std::string RecordingKeyingLine::Open(int port_choice) {
  opened_choice = port_choice;
  failed_ = false;
  sets_ = 0;
  // Goes through Set, so it counts as the first one: with fail_at_set at 2 beforehand, the first
  // Set after Open fails.
  Set(LineState::Idle);
  return open_error;
}

void RecordingKeyingLine::Release() {
  if (state == LineState::Idle) return;
  state = LineState::Idle;
  events.push_back({clock_.Elapsed(), state});
}

std::string RecordingKeyingLine::TryAgain() {
  if (!failed_) return "";
  tries.push_back(clock_.Elapsed());
  if (clock_.Elapsed() < back_at) return try_failure_text;
  failed_ = false;
  // Disarms the planned failure, so the recovered line does not fail again.
  fail_at_set = 0;
  return "";
}

bool RecordingKeyingLine::Set(LineState s) {
  if (failed_) return false;
  // Sets are counted only while a failure is planned, as the test for 0 comes first.
  if (fail_at_set != 0 && ++sets_ == fail_at_set) {
    failed_ = true;
    state = LineState::Idle;  // the device is gone: nothing is keyed
    return false;
  }
  state = s;
  events.push_back({clock_.Elapsed(), s});
  return true;
}

FakeTransmitter::FakeTransmitter(FakeClock& clock, KeyingLine& line, Speaker& speaker)
    : clock_(clock), line_(line), speaker_(speaker) {
  // The clock keeps a pointer to this object, which must stay in place while time advances.
  clock_.Drive(*this);
}

void FakeTransmitter::Queue(const LineEdge& edge) {
  // A late edge runs at once, stamped with the present time, only if none is waiting; otherwise it
  // queues behind the others to keep their order.
  if (queue_.empty() && edge.at <= clock_.Now()) {
    Run({clock_.Now(), edge.line, edge.hertz});
  } else {
    queue_.push_back(edge);
  }
}

MonoTime FakeTransmitter::StopAfterElement() {
  // With the key down, the next edge is kept to end the element, and its instant is returned.
  // Otherwise everything queued is dropped and the tone stops now.
  if (state_ == LineState::KeyDown && !queue_.empty()) {
    queue_.resize(1);
    return queue_.front().at;
  }
  queue_.clear();
  hertz_ = 0;
  speaker_.Tone(clock_.Now(), 0);
  return clock_.Now();
}

std::string FakeTransmitter::TakeFault() { return std::exchange(fault_, {}); }

std::optional<MonoTime> FakeTransmitter::NextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.front().at;
}

void FakeTransmitter::RunNext() {
  LineEdge edge = queue_.front();
  queue_.pop_front();
  Run(edge);
}

void FakeTransmitter::Run(const LineEdge& edge) {
  last_run_ = edge.at;
  // An edge without a line state changes only the tone, and an unchanged state is not sent again.
  if (edge.line && *edge.line != state_) {
    if (!line_.Set(*edge.line)) {
      fault_ = line_.Failure();
      queue_.clear();
      if (hertz_ != 0) speaker_.Tone(edge.at, 0);
      hertz_ = 0;
      state_ = LineState::Idle;
      return;
    }
    state_ = *edge.line;
  }
  if (edge.hertz != hertz_) {
    hertz_ = edge.hertz;
    speaker_.Tone(edge.at, edge.hertz);
  }
}

std::uint32_t SeededRandom::Next(std::uint32_t range) {
  // Avoids a division by zero and leaves the sequence where it was. With seed 1 the first Next(10)
  // is 1.
  if (range == 0) return 0;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<std::uint32_t>(state_ % range);
}

FakePlatform::FakePlatform(std::filesystem::path folder, UtcDateTime start)
    : clock(start),
      platform{console, keyboard, clock, speaker, keying, transmitter, random, rig,
               [this] { return free_memory; }, std::move(folder), &net} {
  keyboard.WatchNet(&net);
}

NetChanges FakeStationNet::TakeChanges() {
  NetChanges changes;
  changes.connected = connected;
  changes.caught_up = !joined.empty() && connected;
  // Noted even while down, so that HasChange reports each loss or return of the connection once.
  shown_connected_ = connected;
  if (!connected || joined.empty()) return changes;
  changes.entries.assign(stream.begin() + static_cast<std::ptrdiff_t>(taken_), stream.end());
  taken_ = stream.size();
  return changes;
}

void FakeStationNet::Send(const std::string& text) {
  if (!connected) {
    waiting.push_back(text);
    return;
  }
  Arrive(text);
}

std::optional<long> FakeStationNet::NextSerial(long floor, Milliseconds) {
  if (!connected) return std::nullopt;
  // Never below floor, never repeating the counter: counter 5 and floor 10 give 10, counter 12
  // gives 13.
  counter = std::max(counter, floor - 1) + 1;
  return counter;
}

void FakeStationNet::Arrive(const std::string& text) {
  stream.push_back({std::to_string(stream.size() + 1) + "-0", text});
}

void FakeStationNet::SetConnected(bool up) {
  connected = up;
  if (!up) return;
  for (const std::string& text : waiting) Arrive(text);
  waiting.clear();
}

bool FakeStationNet::HasChange() const {
  if (!chosen || joined.empty()) return false;
  return connected != shown_connected_ || (connected && taken_ < stream.size());
}

}  // namespace zvk::platform::fake
