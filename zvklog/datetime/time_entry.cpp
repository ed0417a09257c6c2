#include "zvklog/datetime/time_entry.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/model/operating_state.h"

namespace zvk {
namespace {

using namespace screen;

// The hour's two digits, the cursor may stand after them; likewise the minute's.
constexpr int kTimeRow = operating_layout::kHourField.y1;
constexpr int kHourColumn = operating_layout::kHourField.x1;
constexpr int kMinuteColumn = operating_layout::kMinuteField.x1;
constexpr std::size_t kPartLength = 2;

enum class TimePart { Hour, Minute };

struct TimeEntry {
  // The last QSO's time, the entry's starting point.
  std::string last_hour;
  std::string last_minute;
  TimePart part = TimePart::Minute;
  bool done = false;
  bool hour_visited = false;  // the operator was in the hour part during this entry
};

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }

// Digits are inserted; a full part keeps its first two characters.
LineRules PartRules() {
  LineRules rules;
  rules.max_length = kPartLength;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return IsDigit(ch); };
  return rules;
}

bool EndsPart(Key key) { return key == Key::Tab || key == Key::Space || key == Key::Enter; }

// Keys that neither part uses: the operating commands the time entry offers
// (its column of the key table) and the beep for a character no time holds.
bool HandleOtherKey(RunState& st, Key key) {
  if (DispatchKey(st, KeySituation::TimeEntry, key)) {
  } else if (!key.IsExtended() && key.ch >= ':') {
    ui::Beep(st.ui, 770, std::chrono::milliseconds(50));
  } else {
    return false;
  }
  return true;
}

void WriteHour(RunState& st, std::size_t cursor) {
  auto& s = st.screen();
  SetEntryLineColours(s);
  s.SetWindow(kHourColumn, kTimeRow, kHourColumn + 2, kTimeRow);
  s.GotoXY(1, 1);
  s.Write("  ");  // the ":" after the hour stays
  s.GotoXY(1, 1);
  s.Write(st.datetime.QsoHour);
  s.GotoXY(static_cast<int>(cursor), 1);
}

void WriteMinute(RunState& st, std::size_t cursor) {
  DrawLine(st.screen(), {kTimeRow, kMinuteColumn, kMinuteColumn + 2, LightGrey, Blue},
           st.datetime.QsoMinute, cursor);
}

// What a part may hold once a digit went in: a first digit of 0 to 2 for
// the hour and 0 to 5 for the minute, and two digits no greater than 23 or
// 59. Moving the cursor back and deleting may leave a larger digit alone
// ("9" of "59"); it is taken as "09", and no digit may then join it.
bool IsHourText(std::string_view text) {
  if (text.empty()) return true;
  return text.size() == 1 ? text[0] <= '2' : (text[0] - '0') * 10 + (text[1] - '0') <= 23;
}
bool IsMinuteText(std::string_view text) { return text.empty() || text[0] <= '5'; }

// Puts the digit in at the cursor when the part's text stays a time; false
// when the digit is refused.
bool TakeDigit(Key key, std::string& text, std::size_t& cursor,
               bool (*is_time)(std::string_view)) {
  std::string taken = text;
  std::size_t at = cursor;
  ApplyLineKey(PartRules(), key, taken, at);
  if (!is_time(taken)) return false;
  text = std::move(taken);
  cursor = at;
  return true;
}

// The last QSO's hour or minute where it is one; a log line read back may
// hold anything in its time columns.
std::string LastTime(const std::string& last, bool (*is_time)(std::string_view)) {
  return last.size() == 2 && IsDigit(last[0]) && IsDigit(last[1]) && is_time(last) ? last : "00";
}

std::string TwoDigits(const std::string& part) { return part.size() == 1 ? "0" + part : part; }

// Minutes that went backwards while the hour stayed the last QSO's: the hour
// has passed on paper, so it moves on by one, with the "?" alert to say so.
void ApplyHourRule(RunState& st, const TimeEntry& entry) {
  DateTimeState& dt = st.datetime;
  if (!(dt.QsoMinute < entry.last_minute) || dt.QsoHour != entry.last_hour || entry.hour_visited)
    return;
  std::optional<long> hour = ParseNumber(dt.QsoHour);
  if (!hour || *hour < 0) return;
  dt.QsoHour = ZeroPad((*hour + 1) % 24, 2);
  WriteHour(st, kPartLength + 1);
  SoundQueryAlert(st, false);
}

void FinishMinute(RunState& st, TimeEntry& entry) {
  DateTimeState& dt = st.datetime;
  dt.QsoMinute = dt.QsoMinute.empty() ? entry.last_minute : TwoDigits(dt.QsoMinute);
  WriteMinute(st, dt.QsoMinute.size() + 1);
  ApplyHourRule(st, entry);
  entry.done = true;
}

void EnterMinute(RunState& st, TimeEntry& entry) {
  std::string& minute = st.datetime.QsoMinute;
  std::size_t cursor = minute.size() + 1;
  while (st.operating.EndCode == kQsoRunning) {
    WriteMinute(st, cursor);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (!key.IsExtended() && IsDigit(key.ch)) {
      const bool second_digit = cursor == 2;
      if (!TakeDigit(key, minute, cursor, IsMinuteText)) continue;
      if (second_digit) return FinishMinute(st, entry);
    } else if (EndsPart(key) || (key == Key::Right && cursor > minute.size())) {
      return FinishMinute(st, entry);
    } else if ((key == Key::Backspace || key == Key::Left) && cursor == 1) {
      entry.part = TimePart::Hour;
      return;
    } else if (key == Key::Backspace || key == Key::Left || key == Key::Right ||
               key == Key::Del || key == Key::Esc) {
      ApplyLineKey(PartRules(), key, minute, cursor);
    } else {
      HandleOtherKey(st, key);
    }
  }
}

void EnterHour(RunState& st, TimeEntry& entry) {
  std::string& hour = st.datetime.QsoHour;
  std::size_t cursor = hour.size() + 1;
  while (st.operating.EndCode == kQsoRunning && entry.part == TimePart::Hour) {
    WriteHour(st, cursor);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (!key.IsExtended() && IsDigit(key.ch)) {
      const bool second_digit = cursor == 2;
      if (TakeDigit(key, hour, cursor, IsHourText) && second_digit) entry.part = TimePart::Minute;
    } else if (EndsPart(key)) {
      if (!hour.empty()) entry.part = TimePart::Minute;
    } else if (key == Key::Right && cursor > hour.size()) {
      entry.part = TimePart::Minute;
    } else if (key == Key::Backspace || key == Key::Left || key == Key::Right ||
               key == Key::Del || key == Key::Esc) {
      ApplyLineKey(PartRules(), key, hour, cursor);
    } else {
      HandleOtherKey(st, key);
    }
  }
  hour = hour.empty() ? "00" : TwoDigits(hour);
  WriteHour(st, hour.size() + 1);
  entry.hour_visited = true;
}

}  // namespace

void EnterQsoTime(RunState& st) {
  DateTimeState& dt = st.datetime;
  st.operating.EndCode = kQsoRunning;
  TimeEntry entry{LastTime(dt.LastQsoHour, IsHourText), LastTime(dt.LastQsoMinute, IsMinuteText)};
  dt.QsoHour = entry.last_hour;
  WriteHour(st, dt.QsoHour.size() + 1);
  while (!entry.done && st.operating.EndCode == kQsoRunning) {
    if (entry.part == TimePart::Hour) {
      EnterHour(st, entry);
    } else {
      EnterMinute(st, entry);
    }
  }
  if (dt.QsoHour < entry.last_hour) EnterDate(st);
}

}  // namespace zvk
