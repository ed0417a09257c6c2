#pragma once
// Test doubles of the platform: a virtual clock whose sleeps advance time, a
// keyboard that plays a script of keys with virtual times, and a speaker
// and keying line that record what they were told, with the virtual time.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace zvk::platform::fake {

class FakeClock : public Clock {
 public:
  explicit FakeClock(UtcDateTime start = {2003, 4, 26, 12, 0, 0, 0});
  UtcDateTime NowUtc() override;
  MonoTime Now() override { return now_; }
  void SleepUntil(MonoTime deadline) override;

  void Advance(std::chrono::nanoseconds d) { now_ += d; }
  void AdvanceTo(MonoTime t) {
    if (t > now_) now_ = t;
  }
  // Virtual time passed since the start.
  std::chrono::nanoseconds Elapsed() const { return now_ - MonoTime{}; }
  // Sets the UTC date and time that corresponds to the current virtual time.
  void SetUtc(UtcDateTime at);

 private:
  MonoTime now_{};
  std::int64_t utc_base_seconds_ = 0;  // UTC seconds since 1970 at virtual time zero
};

// Thrown when the program waits for a key after the script has run out.
struct ScriptExhausted {};

// A script item: a key, or a pause before the next key becomes available.
struct Pause {
  std::chrono::milliseconds duration;
};
using ScriptItem = std::variant<Key, Pause>;

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(FakeClock& clock) : clock_(clock) {}

  void Add(Key key) { script_.push_back(key); }
  void Add(Pause pause) { script_.push_back(pause); }
  // Each character of the text as an ordinary key.
  void Type(std::string_view text);
  bool Exhausted() const;

  Key ReadKey() override;
  bool KeyPressed() override;
  bool WaitForKey(MonoTime deadline) override;
  // Keys read so far.
  std::size_t KeysRead() const { return keys_read_; }

 private:
  // Drops the leading pauses, turning them into the head key's ready time.
  bool HeadKey(MonoTime& ready_at);

  FakeClock& clock_;
  std::deque<ScriptItem> script_;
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
  explicit RecordingSpeaker(FakeClock& clock) : clock_(clock) {}
  struct Event {
    std::chrono::nanoseconds at;
    int hertz;  // 0 for off
  };
  void ToneOn(int hertz) override { events.push_back({clock_.Elapsed(), hertz}); }
  void ToneOff() override { events.push_back({clock_.Elapsed(), 0}); }
  std::vector<Event> events;

 private:
  FakeClock& clock_;
};

class RecordingKeyingLine : public KeyingLine {
 public:
  explicit RecordingKeyingLine(FakeClock& clock) : clock_(clock) {}
  struct Event {
    std::chrono::nanoseconds at;
    std::uint8_t lines;
  };
  std::string Open(int port_choice) override;
  void Release() override;
  void Write(std::uint8_t lines) override;
  std::uint8_t Read() override { return state; }

  std::vector<Event> events;
  int opened_choice = 0;
  std::uint8_t state = 0;
  std::string open_error;  // what Open returns, for tests of a missing device

 private:
  FakeClock& clock_;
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
  ScriptedKeyboard keyboard{clock};
  FakeConsole console;
  RecordingSpeaker speaker{clock};
  RecordingKeyingLine keying{clock};
  SeededRandom random;
  std::size_t free_memory = 64u * 1024 * 1024;
  Platform platform;
};

}  // namespace zvk::platform::fake
