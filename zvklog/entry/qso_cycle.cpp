#include "zvklog/entry/qso_cycle.h"

#include <algorithm>
#include <chrono>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/message_editor.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/cw/send_keys.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/log/log_editor.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/notes.h"
#include "zvklog/log/qso_log.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/bands.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/datetime/time_entry.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {
namespace {

using namespace screen;

constexpr auto kClockTick = std::chrono::milliseconds(40);

bool IsWriteLog(const Station& st) { return st.settings.Mode == LoggingMode::WriteLog; }
bool IsTraining(const Station& st) { return st.settings.Mode == LoggingMode::Training; }
bool IsCw(const Station& st) { return st.settings.OperatingMode == kCw; }
// CW in OPERATING or TRAINING: where the keyer's commands work.
bool KeyerWorks(const Station& st) { return IsCw(st) && !IsWriteLog(st); }
bool LogHoldsQsos(const Station& st) { return st.log.Count() >= 1; }

void LogIfComplete(Station& st) {
  int state = CurrentEntryState(st);
  if ((state == 3 || state == 7) && CallIsPlausible(st)) st.op.EndCode = kQsoLog;
}

// Esc while nothing is sent: empties the active field.
void ClearActiveField(Station& st) {
  auto& s = st.screen();
  EntryState& e = st.entry;
  if (e.ActiveField == 1) {
    e.CallField.clear();
  } else {
    e.ExchangeField.clear();
    e.AutoFillExchange = false;
  }
  e.FieldCursor = 1;
  RewriteActiveField(st);
  if (e.ActiveField == 1) {
    if (!st.op.HelpShown) ClearWindow(s, 50, 2, 80, 10, Blue, LightGrey);
    ClearWindow(s, 60, 19, 80, 20, Blue, LightGrey);
    // The call is gone, and with it what the typing check found for it: a
    // known exchange left behind would be filled into the next QSO.
    ForgetTypedCallLookup(st);
  }
  PlaceCursor(st);
}

// Alt+I: the received serial number plus one, with leading zeros to three digits.
void IncreaseReceivedNumber(Station& st) {
  EntryState& e = st.entry;
  std::optional<long> number = ParseNumber(e.ExchangeField);
  if (!number || *number < 0) return;
  const long next = *number + 1;
  e.ExchangeField = Cut(next < 100 ? ZeroPad(next, 3) : std::to_string(next), kExchangeFieldMax);
  auto& s = st.screen();
  SetEntryLineColours(s);
  SelectExchangeField(s, true);
  s.Write(e.ExchangeField);
  if (e.ActiveField == 2) e.FieldCursor = static_cast<int>(e.ExchangeField.size()) + 1;
  e.AutoFillExchange = false;
  PlaceCursor(st);
}

// F12 when the entry is not complete: to the other field, cursor at the end of its text.
void MoveToOtherField(Station& st) {
  EntryState& e = st.entry;
  e.ActiveField = e.ActiveField == 1 ? 2 : 1;
  e.FieldCursor = static_cast<int>((e.ActiveField == 1 ? e.CallField : e.ExchangeField).size()) + 1;
  PlaceCursor(st);
}

void ToggleOperatingMode(Station& st) {
  st.settings.OperatingMode = IsCw(st) ? kSsb : kCw;
  ShowOperatingMode(st, st.settings.OperatingMode);
}

void ChangeTrainerSpeed(Station& st, int step) {
  int& speed = st.settings.TrainerSpeedStep;
  if (step > 0 && speed < 22) ++speed;
  if (step < 0 && speed > 10) --speed;
}

// Table handler for the characters that edit the fields, then the typing check.
void TypeCharacter(Station& st) {
  RunCharHandler(st);
  if (st.entry.CallChanged) CheckTypedCall(st);
}

bool IsTypedCharacter(std::uint8_t ch) {
  return ch == 3 || ch == 19 || ch == ' ' || (ch >= '/' && ch <= '9') || (ch >= '?' && ch <= 'Z');
}

void ActOnCharacter(Station& st, std::uint8_t ch) {
  EntryState& e = st.entry;
  switch (ch) {
    case 4:  // Ctrl+D
      if (IsWriteLog(st)) EnterDate(st);
      return;
    case 8:  // Backspace
      RunCharHandler(st);
      if (IsWriteLog(st) && e.ActiveField == 1 && e.FieldCursor == 1) EnterQsoTime(st);
      return;
    case 9:  // Tab
      if (IsWriteLog(st) && e.ActiveField == 2) {
        EnterQsoTime(st);
      } else {
        TypeCharacter(st);
      }
      return;
    case 10:  // Ctrl+Enter
      LogIfComplete(st);
      return;
    case 13:
      EnterAction(st);
      return;
    case 20:  // Ctrl+T
      if (IsWriteLog(st)) EnterQsoTime(st);
      return;
    case 21:  // Ctrl+U
      UndeleteQso(st);
      return;
    case 23:  // Ctrl+W
      st.op.EndCode = kQsoClear;
      return;
    case 25:  // Ctrl+Y
      if (LogHoldsQsos(st)) DeleteLastQso(st);
      return;
    case 27:
      ClearActiveField(st);
      return;
    case '*':
      if (KeyerWorks(st)) ToggleHalfBaud(st);
      return;
    case '"': case '\'': case '+': case '=': case '-': case '_':
    case '\\': case '|': case '`': case '~':
      HandleSendKey(st, Key::Char(ch));
      return;
    default:
      if (IsTypedCharacter(ch)) TypeCharacter(st);
      return;
  }
}

bool IsSendKey(Key key) {
  if (key == Key::Ins) return true;
  if (key.scan >= Key::F1.scan && key.scan <= Key::F10.scan) return true;
  return key.scan >= Key::ShiftF1.scan && key.scan <= Key::ShiftF10.scan;
}

void ActOnExtendedKey(Station& st, Key key) {
  EntryState& e = st.entry;
  if (key == Key::ShiftTab) {
    if (KeyerWorks(st)) ToggleKeyboardStyle(st);
  } else if (key == Key::AltQ || key == Key::AltX) {
    QuitDialog(st);
  } else if (key == Key::AltW) {
    e.CallField.clear();
    e.ExchangeField.clear();
    st.op.EndCode = kQsoClear;
  } else if (key == Key::AltE || key == Key::Up) {
    if (LogHoldsQsos(st)) EditLog(st);
  } else if (key == Key::AltR) {
    WriteNote(st, st.datetime.QsoHour, st.datetime.QsoMinute);
  } else if (key == Key::AltT) {
    if (IsWriteLog(st)) {
      EnterQsoTime(st);
    } else if (IsCw(st)) {
      if (st.op.HelpShown) {
        st.op.HelpShown = false;
        ClearWindow(st.screen(), 55, 1, 80, 1, Black, LightGrey);
      }
      EditMessages(st);
    }
  } else if (key == Key::AltY) {
    if (LogHoldsQsos(st)) DeleteLastQso(st);
  } else if (key == Key::AltU) {
    UndeleteQso(st);
  } else if (key == Key::AltI) {
    IncreaseReceivedNumber(st);
  } else if (key == Key::AltA) {
    if (KeyerWorks(st)) EditAutoCqPause(st);
  } else if (key == Key::AltS) {
    if (KeyerWorks(st)) EditSpeed(st);
  } else if (key == Key::AltD) {
    if (LogHoldsQsos(st)) ListCallInLog(st);
  } else if (key == Key::AltH) {
    if (st.op.HelpShown) {
      CloseHelp(st);
    } else {
      OpenHelp(st);
    }
  } else if (key == Key::AltJ || key == Key::CtrlPgUp) {
    AdvanceSerial(st, +1);
  } else if (key == Key::CtrlPgDn) {
    AdvanceSerial(st, -1);
  } else if (key == Key::AltN) {
    EditSentNumber(st);
    AdvanceSerial(st, 0);
  } else if (key == Key::AltK) {
    if (KeyerWorks(st)) KeyboardSendingMode(st);
  } else if (key == Key::AltL) {
    if (KeyerWorks(st)) EditPttDelay(st);
  } else if (key == Key::AltC || key == Key::F11) {
    if (IsCw(st) && st.keyer.Style == KeyboardStyle::Quib) ToggleCqSearch(st);
  } else if (key == Key::AltV || key == Key::AltF1) {
    ChangeBand(st, kBandDown);
  } else if (key == Key::AltB || key == Key::AltF2) {
    ChangeBand(st, kBandUp);
  } else if (key == Key::AltM || key == Key::CtrlF1 || key == Key::CtrlF2) {
    if (!IsTraining(st)) ToggleOperatingMode(st);
  } else if (IsSendKey(key)) {
    HandleSendKey(st, key);
  } else if (key == Key::PgUp || key == Key::PgDn) {
    if (st.op.HelpShown) {
      PageHelp(st, key == Key::PgUp ? -1 : +1);
    } else {
      HandleSendKey(st, key);
    }
  } else if (key == Key::AltF9 || key == Key::AltF10) {
    if (KeyerWorks(st)) ChangeSpeed(st, key == Key::AltF9 ? SpeedChange::Slower : SpeedChange::Faster);
  } else if (key == Key::Alt0 || key == Key::Alt1 || key == Key::Alt9) {
    if (KeyerWorks(st)) ChooseCutCharacter(st, key == Key::Alt0 ? '0' : key == Key::Alt1 ? '1' : '9');
  } else if (key == Key::CtrlF9 || key == Key::CtrlF10) {
    if (IsTraining(st)) ChangeTrainerSpeed(st, key == Key::CtrlF9 ? +1 : -1);
  } else if (key == Key::F12) {
    int state = CurrentEntryState(st);
    if (state == 3 || state == 7) {
      LogIfComplete(st);
    } else {
      MoveToOtherField(st);
    }
  } else if (key == Key::Left && IsWriteLog(st) && e.ActiveField == 1 && e.FieldCursor == 1) {
    EnterQsoTime(st);
  } else {
    EditActiveField(st, key, false);  // does nothing for the other extended keys
  }
}

Key WaitForKey(Station& st) {
  auto& clock = st.platform().clock;
  for (;;) {
    UpdateClock(st);
    // The clock shows whole seconds, so the wait runs to the start of the
    // next one (at least a tick; a key ends it at once): an idle operator
    // costs one wake-up a second instead of one every tick.
    const auto to_next_second = std::chrono::milliseconds(10 * (100 - clock.NowUtc().hundredths));
    const auto deadline = clock.Now() + std::max<platform::Milliseconds>(kClockTick, to_next_second);
    if (std::optional<Key> key = ReadKeyUntil(st.ui, deadline)) return *key;
  }
}

}  // namespace

void RunQsoCycle(Station& st) {
  StartQso(st);
  while (st.op.EndCode == kQsoRunning) HandleKey(st);
  if (st.op.EndCode == kQsoLog) {
    st.files.LastLoggedCall = st.entry.CallField;
    st.files.LastLoggedSent = st.settings.SentNumber;
    // A time entry left early by a band or mode change may have left the
    // minute empty or with one digit; the log line's time has four digits.
    std::string& minute = st.datetime.QsoMinute;
    if (minute.size() < 2) minute = std::string(2 - minute.size(), '0') + minute;
    StoreQso(st);
    st.datetime.LastQsoHour = st.datetime.QsoHour;
    st.datetime.LastQsoMinute = st.datetime.QsoMinute;
  }
}

void StartQso(Station& st) {
  auto& op = st.op;
  EntryState& e = st.entry;
  if (op.EndCode == kQsoLog) {
    AdvanceSerial(st, +1);
    ShowRecentQsos(st);
  }
  st.scoring.DupeFlag = false;
  op.Qso.QsoSendCount = 0;
  DrawScoreTable(st);
  if (op.EndCode == kQsoClear || op.EndCode == kQsoLog) {
    e.CallField.clear();
    e.ExchangeField.clear();
    op.Qso.Simulated.StationCall.clear();
    st.keyer.TrainerCue = st.keyer.TrainerCue == 8 ? 1 : 0;
    op.KnownExchange.clear();
    if (IsWriteLog(st)) st.datetime.QsoMinute.clear();
    e.AutoFillExchange = true;
    e.ActiveField = 1;
    e.FieldCursor = 1;
    SetEntryLineColours(st.screen());
    SelectExchangeField(st.screen(), true);
    SelectCallField(st.screen(), true);
  }
  op.EndCode = kQsoRunning;
  op.BandModeColumn = BandModeColumn(st.settings.Band, st.settings.OperatingMode);
  CheckTypedCall(st);
  if (IsWriteLog(st) && st.datetime.QsoMinute.empty()) EnterQsoTime(st);
}

void HandleKey(Station& st) {
  Key key;
  if (IsWriteLog(st)) {
    PlaceCursor(st);
    key = ReadKey(st.ui);
  } else {
    st.entry.CallChanged = false;
    bool request_done = false;
    if (IsCw(st)) request_done = ProcessRequestQueue(st);
    if (st.op.EndCode != kQsoRunning) return;
    if (IsTraining(st) && st.keyer.TrainerCue > 0) {
      bool transmitted = TrainerTurn(st);
      if (!transmitted && request_done) return;
    }
    key = WaitForKey(st);
    st.keyer.StopSending = false;
  }
  ActOnKey(st, UpCase(key));
  if (IsTraining(st) && st.keyer.TrainerCue == 7) TrainerTurn(st);
}

void ActOnKey(Station& st, Key key) {
  st.entry.LastKey = key;
  if (key.IsExtended()) {
    ActOnExtendedKey(st, key);
  } else {
    ActOnCharacter(st, key.ch);
  }
}

bool CallIsPlausible(Station& st) {
  bool has_digit = false, has_letter = false;
  for (char c : st.entry.CallField) {
    if ((c >= '0' && c <= '9') || c == '?') has_digit = true;
    if (c >= 'A' && c <= 'Z') has_letter = true;
  }
  if (has_digit && has_letter) return true;
  auto& s = st.screen();
  s.SetTextColour(Red);
  s.SetBackground(LightGrey);
  WriteAt(s, 54, 58, 21, "CALL");
  SetEntryLineColours(s);
  return false;
}

void ChangeBand(Station& st, BandDirection direction) {
  int& band = st.settings.Band;
  if (direction == kBandUp) band = band >= kBandCount ? 1 : band + 1;
  if (direction == kBandDown) band = band <= 1 ? kBandCount : band - 1;
  WriteAt(st.screen(), 4, 7, 21, kBandTableName[band]);
  st.op.EndCode = kQsoRestart;
}

}  // namespace zvk
