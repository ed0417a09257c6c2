#include "platform/fake/fake_platform.h"

#include <ctime>

namespace zvk::platform::fake {
namespace {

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

void FakeClock::SleepUntil(MonoTime deadline) { AdvanceTo(deadline); }

void ScriptedKeyboard::Type(std::string_view text) {
  for (char c : text) Add(Key::Char(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeyboard::Exhausted() const {
  for (const auto& item : script_)
    if (std::holds_alternative<Key>(item)) return false;
  return true;
}

bool ScriptedKeyboard::HeadKey(MonoTime& ready_at) {
  ready_at = last_read_;
  for (const auto& item : script_) {
    if (const auto* pause = std::get_if<Pause>(&item)) {
      ready_at += pause->duration;
    } else {
      return true;
    }
  }
  return false;
}

Key ScriptedKeyboard::ReadKey() {
  MonoTime ready_at;
  if (!HeadKey(ready_at)) throw ScriptExhausted{};
  clock_.AdvanceTo(ready_at);
  while (std::holds_alternative<Pause>(script_.front())) script_.pop_front();
  Key key = std::get<Key>(script_.front());
  script_.pop_front();
  last_read_ = clock_.Now();
  ++keys_read_;
  return key;
}

bool ScriptedKeyboard::KeyPressed() {
  MonoTime ready_at;
  return HeadKey(ready_at) && ready_at <= clock_.Now();
}

bool ScriptedKeyboard::WaitForKey(MonoTime deadline) {
  MonoTime ready_at;
  bool key_ahead = HeadKey(ready_at);
  // After the last key, trailing pauses still let time pass; waiting beyond
  // them for a key that will never come would loop for ever.
  if (!key_ahead && deadline >= ready_at) throw ScriptExhausted{};
  if (key_ahead && ready_at <= deadline) {
    clock_.AdvanceTo(ready_at);
    return true;
  }
  clock_.AdvanceTo(deadline);
  return false;
}

std::string RecordingKeyingLine::Open(int port_choice) {
  opened_choice = port_choice;
  Write(0);
  return open_error;
}

void RecordingKeyingLine::Release() { Write(0); }

void RecordingKeyingLine::Write(std::uint8_t lines) {
  state = lines;
  events.push_back({clock_.Elapsed(), lines});
}

std::uint32_t SeededRandom::Next(std::uint32_t range) {
  if (range == 0) return 0;
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<std::uint32_t>(state_ % range);
}

FakePlatform::FakePlatform(std::filesystem::path folder, UtcDateTime start)
    : clock(start),
      platform{console, keyboard, clock, speaker, keying, random,
               [this] { return free_memory; }, std::move(folder)} {}

}  // namespace zvk::platform::fake
