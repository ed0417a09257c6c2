/*
 * Turns a key and the situation it was pressed in into a call of one handler, looked up in the
 * table near the end. Handlers check the mode or the state of the entry and then call the keyer,
 * log, band or time routines. Those that finish a QSO do not log or clear it themselves but leave
 * an EndCode in the operating state. While a message goes out, message keys are queued as numbered
 * requests instead of being sent at once.
 */
#include "zvklog/entry/key_bindings.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/keying_line_watch.h"
#include "zvklog/cw/message_editor.h"
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/entry/qso_keys.h"
#include "zvklog/cw/sender.h"
#include "zvklog/cw/transmit_display.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/datetime/time_entry.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/earlier_qsos.h"
#include "zvklog/entry/help_window.h"
#include "zvklog/entry/typing_check.h"
#include "zvklog/model/operating_state.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/log/log_editor.h"
#include "zvklog/net/station_net.h"
#include "zvklog/quit/quit_sequence.h"
#include "zvklog/log/notes.h"
#include "zvklog/log/serial.h"
#include "zvklog/rig/band_choice.h"
#include "zvklog/rig/rig_follow.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/trainer/trainer.h"
#include "zvklog/trainer/training_settings_window.h"

namespace zvk {
namespace {

using namespace screen;

// CW in OPERATING or TRAINING: where the keyer's commands work.
bool KeyerWorks(const RunState& st) { return IsCw(st) && !IsWriteLog(st); }
bool LogHoldsQsos(const RunState& st) { return st.log.Count() >= 1; }
// Entry states 3 and 7 are the two that count as complete. LogIfComplete, LogOrOtherField and
// TuAndLogDirect all rest on this test, so a change here changes what Ctrl+Enter, F12 and the
// keyboard sending + can log.
bool EntryComplete(const RunState& st) {
  const int state = CurrentEntryState(st);
  return state == 3 || state == 7;
}

// ---- Operating: the keyboard loop between messages.

// The table handler for the characters that edit the fields, then the typing check.
void TypeCharacter(RunState& st, Key key) {
  // RunCharHandler is not given the key, so LastKey has to be set before the call.
  // TypeWhileSending keeps the same order.
  st.entry.LastKey = key;
  RunCharHandler(st);
  if (st.entry.CallChanged) CheckTypedCall(st);
}

// Serves the catch-all row for characters, so it filters what may reach the fields: code 3, digits
// and the slash, and the range from ? to Z. Other codes that land here, such as the lower-case
// letters above Z (90), do nothing. Space and code 19 pass too, but the table has rows of their
// own for them.
void TypeCallCharacter(RunState& st, Key key) {
  const std::uint8_t ch = key.ch;
  if (ch == 3 || ch == 19 || ch == ' ' || (ch >= '/' && ch <= '9') || (ch >= '?' && ch <= 'Z'))
    TypeCharacter(st, key);
}

void LogIfComplete(RunState& st, Key) {
  // The call is put to ConfirmPlausibleCall only once the entry is complete. If that refuses,
  // EndCode stays as it was and the QSO goes on.
  if (EntryComplete(st) && ConfirmPlausibleCall(st)) st.operating.EndCode = kQsoLog;
}

// Esc while nothing is sent: empties the active field.
void ClearActiveField(RunState& st, Key) {
  EntryState& e = st.entry;
  if (e.ActiveField == 1) {
    e.CallField.clear();
  } else {
    e.ExchangeField.clear();
    // An exchange emptied by hand counts as the operator's own choice, so auto-fill goes off, as
    // it does in IncreaseReceivedNumber. Emptying the call leaves the flag alone.
    e.AutoFillExchange = false;
  }
  e.FieldCursor = 1;
  RewriteActiveField(st);
  // The call is gone, and with it what the typing check found and showed
  // for it: a known exchange left behind would be filled into the next QSO.
  if (e.ActiveField == 1) {
    ForgetTypedCallLookup(st);
    SetEntryLineColours(st.screen());
  }
  PlaceCursor(st);
}

// Alt+I: the received serial number plus one, with leading zeros to three digits.
void IncreaseReceivedNumber(RunState& st, Key) {
  EntryState& e = st.entry;
  std::optional<long> number = ParseNumber(e.ExchangeField);
  // An empty, non-numeric or negative exchange is left as it stands, and so is the auto-fill flag.
  if (!number || *number < 0) return;
  const long next = *number + 1;
  // 007 becomes 008 and 098 becomes 099; 099 gives 100, which needs no padding. The result is cut
  // to the 8 characters the field holds.
  e.ExchangeField = Cut(next < 100 ? ZeroPad(next, 3) : std::to_string(next), kExchangeFieldMax);
  auto& s = st.screen();
  SetEntryLineColours(s);
  SelectExchangeField(s, true);
  s.Write(e.ExchangeField);
  // The text may have grown, as from 7 to 008, so a cursor in this field goes to the place after
  // the last character. A cursor in the call field stays where it is.
  if (e.ActiveField == 2) e.FieldCursor = static_cast<int>(e.ExchangeField.size()) + 1;
  e.AutoFillExchange = false;
  PlaceCursor(st);
}

// F12: log a complete entry, otherwise to the other field with the cursor
// at the end of its text.
void LogOrOtherField(RunState& st, Key key) {
  // A complete entry never switches fields, even when the call is not confirmed and so nothing is
  // logged.
  if (EntryComplete(st)) return LogIfComplete(st, key);
  EntryState& e = st.entry;
  e.ActiveField = e.ActiveField == 1 ? 2 : 1;
  // Cursor places count from 1, so a text of four characters puts the cursor at 5 and an empty
  // field at 1.
  e.FieldCursor = static_cast<int>((e.ActiveField == 1 ? e.CallField : e.ExchangeField).size()) + 1;
  PlaceCursor(st);
}

void ChangeOperatingMode(RunState& st, Key) {
  // Training keeps its operating mode; the key is taken but does nothing there.
  if (!IsTraining(st)) ToggleOperatingMode(st);
}

// One handler for the run Ctrl+F9 to Ctrl+F10, the first going up and the second down. The step
// stays within 10 and 22; at a limit the key only shows the speed again.
void ChangeTrainerSpeed(RunState& st, Key key) {
  if (!IsTraining(st)) return;
  int& speed = st.settings.TrainerSpeedStep;
  if (key == Key::CtrlF9 && speed < 22) ++speed;
  if (key == Key::CtrlF10 && speed > 10) --speed;
  ShowTrainerSpeed(st);
}

// Alt+G: the trainer settings window, then the operating screen again.
void TrainerSettings(RunState& st, Key) {
  if (!IsTraining(st)) return;
  RunTrainingSettingsWindow(st);
  RedrawOperatingScreen(st);
}

void SendKey(RunState& st, Key key) { SendForKey(st, key); }

// PgUp and PgDn do two jobs in operating: they page the help while it is open and send their
// message otherwise. In keyboard sending PageOpenHelp does only the paging, and in the time entry
// PageHelpBy17 pages by its own steps.
void PageHelpOrSend(RunState& st, Key key) {
  if (st.operating.HelpShown) {
    PageHelp(st, key == Key::PgUp ? -1 : +1);
  } else {
    SendForKey(st, key);
  }
}

void ToggleHelp(RunState& st, Key) {
  if (st.operating.HelpShown) {
    CloseHelp(st);
  } else {
    OpenHelp(st);
  }
}

void PageOpenHelp(RunState& st, Key key) {
  if (st.operating.HelpShown) PageHelp(st, key == Key::PgUp ? -1 : +1);
}

void PageHelpBy17(RunState& st, Key key) {
  if (st.operating.HelpShown) PageHelpInTimeEntry(st, key == Key::PgUp ? -1 : +1);
}

void Quit(RunState& st, Key) { QuitDialog(st); }
void BandDown(RunState& st, Key) { ChangeBand(st, kBandDown); }
void BandUp(RunState& st, Key) { ChangeBand(st, kBandUp); }
// A log-editing command, its changes shared with the station's other positions.
void ChangeLog(RunState& st, void (*command)(RunState&)) {
  // Asked before the command runs, so a refused change leaves the log untouched and nothing is
  // shared.
  if (!NetAllowsLogChange(st)) return;
  // The commands change st.log in place, so the whole list is copied first; ShareLogChanges needs
  // the old list to set against the new one. Any new command that alters the log should go through
  // here for the same reason.
  const std::vector<Qso> before = st.log.Qsos;
  command(st);
  ShareLogChanges(st, before);
}
void EditLogIfAny(RunState& st, Key) {
  if (LogHoldsQsos(st)) ChangeLog(st, EditLog);
}
void DeleteIfAny(RunState& st, Key) {
  if (LogHoldsQsos(st)) ChangeLog(st, DeleteLastQso);
}
// Has no test for an empty log, unlike deleting and editing: the QSO to bring back may have been
// the only one.
void Undelete(RunState& st, Key) { ChangeLog(st, UndeleteQso); }
void ListCall(RunState& st, Key) {
  if (LogHoldsQsos(st)) ListCallInLog(st);
}
void Note(RunState& st, Key) { WriteNote(st, st.datetime.QsoHour, st.datetime.QsoMinute); }
void SerialUp(RunState& st, Key) { AdvanceSerial(st, +1); }
void SerialDown(RunState& st, Key) { AdvanceSerial(st, -1); }
void SentNumber(RunState& st, Key) {
  EditSentNumber(st);
  // A step of 0 takes the edited number through the same routine as Alt+J and Ctrl+PgDn without
  // moving it. Sharing comes last, after both have finished with the number.
  AdvanceSerial(st, 0);
  ShareSentNumber(st);
}
// Empties both fields as well as ending the QSO. Ctrl+W goes to ClearQsoKeepingFields instead,
// which sets the same EndCode and does not touch the text.
void ClearQso(RunState& st, Key) {
  st.entry.CallField.clear();
  st.entry.ExchangeField.clear();
  st.operating.EndCode = kQsoClear;
}
void ClearQsoKeepingFields(RunState& st, Key) { st.operating.EndCode = kQsoClear; }

// Alt+T: the QSO time in WRITELOG, the message editor in CW.
void TimeOrMessages(RunState& st, Key) {
  if (IsWriteLog(st)) return EnterQsoTime(st);
  if (!IsCw(st)) return;
  // The help is ended here without CloseHelp: the flag goes down and the right of the top row is
  // cleared, but the hint is not written back and no typing check runs before the editor opens.
  if (st.operating.HelpShown) {
    st.operating.HelpShown = false;
    ClearRegion(st.screen(), operating_layout::kTopRowRight);
  }
  EditMessages(st);
  ShowRigStatus(st);  // the editor's title row covered them
  ShowKeyingMark(st);
}

// The table sends many keys here so that the KeyerWorks test stands in one place. A new keyer key
// therefore needs both a table row and a branch below; with the row alone it would be taken and do
// nothing.
void KeyerCommand(RunState& st, Key key) {
  if (!KeyerWorks(st)) return;
  if (key == Key::ShiftTab) ToggleKeyboardStyle(st);
  else if (key == Key::AltA) EditAutoCqPause(st);
  else if (key == Key::AltS) EditSpeed(st);
  else if (key == Key::AltK) KeyboardSendingMode(st);
  else if (key == Key::AltL) EditPttDelay(st);
  else if (key == Key::AltF9) ChangeSpeed(st, SpeedChange::Slower);
  else if (key == Key::AltF10) ChangeSpeed(st, SpeedChange::Faster);
  else if (key == Key::Alt0) ChooseCutCharacter(st, '0');
  else if (key == Key::Alt1) ChooseCutCharacter(st, '1');
  else if (key == Key::Alt9) ChooseCutCharacter(st, '9');
  else if (key == Key::Char('*')) ToggleHalfBaud(st);
}

void CqSearch(RunState& st, Key) {
  if (IsCw(st) && st.keyer.Style == KeyboardStyle::Quib) ToggleCqSearch(st);
}

void EditField(RunState& st, Key key) { EditActiveField(st, key, false); }

// WRITELOG: Left and Backspace at the start of the call open the time entry.
void LeftOrTime(RunState& st, Key key) {
  const EntryState& e = st.entry;
  // The test comes before the move: Left from place 2 only goes to place 1, and the next Left
  // opens the time entry.
  if (IsWriteLog(st) && e.ActiveField == 1 && e.FieldCursor == 1) return EnterQsoTime(st);
  EditField(st, key);
}
// Here the edit comes first and the test afterwards, the reverse of LeftOrTime. In WRITELOG the
// Backspace that brings the cursor to place 1 of the call therefore opens the time entry at once,
// without a second press.
void BackspaceThenTime(RunState& st, Key key) {
  TypeCharacter(st, key);
  const EntryState& e = st.entry;
  if (IsWriteLog(st) && e.ActiveField == 1 && e.FieldCursor == 1) EnterQsoTime(st);
}
// In WRITELOG Tab goes on from the exchange to the time; from the call it is handled as an
// ordinary field character.
void TabOrTime(RunState& st, Key key) {
  if (IsWriteLog(st) && st.entry.ActiveField == 2) return EnterQsoTime(st);
  TypeCharacter(st, key);
}
void WriteLogTime(RunState& st, Key) {
  if (IsWriteLog(st)) EnterQsoTime(st);
}
void WriteLogDate(RunState& st, Key) {
  if (IsWriteLog(st)) EnterDate(st);
}
void Enter(RunState& st, Key) { EnterAction(st); }

// ---- Sending: keys served while a message goes out.

// Characters edit the fields and queue their requests through the
// character table; any of them stops AUTO-CQ.
void TypeWhileSending(RunState& st, Key key) {
  // Unlike TypeCharacter, this does not run the typing check after a change of the call. The check
  // is handed to the waiting parts separately, through the key service.
  st.entry.LastKey = key;
  RunCharHandler(st);
  if (st.keyer.AutoCqRunning) st.keyer.StopSending = true;
}

void QueueFunctionKey(RunState& st, Key key) {
  // The distance from F1 gives the request number: F1 is 1 and F9 is 9. This relies on the scan
  // codes of the run being consecutive.
  QueueRequest(st, static_cast<std::uint8_t>(key.scan - Key::F1.scan + 1));
}
void QueueShiftedFunctionKey(RunState& st, Key key) {
  // Shift+F1 gives 11 and Shift+F10 gives 20. Request 11 is also what QueueTu asks for, so
  // Shift+F1 and PgDn queue the same message while sending.
  QueueRequest(st, static_cast<std::uint8_t>(key.scan - Key::ShiftF1.scan + 11));
}
void QueueCallAndReport(RunState& st, Key) { QueueRequest(st, kCallAndReportSlot); }
void QueueTu(RunState& st, Key) { QueueRequest(st, 11); }

// Alt+W while a message goes out. No EndCode is set, unlike in ClearQso, so only the fields are
// emptied and the QSO itself is not ended.
void ClearFieldsWhileSending(RunState& st, Key) {
  EntryState& e = st.entry;
  e.CallField.clear();
  e.ExchangeField.clear();
  auto& s = st.screen();
  SetEntryLineColours(s);
  WriteAt(s, 41, 58, 21, "");
  SelectCallField(s, true);
  e.ActiveField = 1;
  e.FieldCursor = 1;
  // Marks the emptied call as changed, since the typing check is not run here.
  e.CallChanged = true;
}

// From the next character queued on.
void SpeedWhileSending(RunState& st, Key key) {
  ChangeSpeed(st, key == Key::AltF9 ? SpeedChange::Slower : SpeedChange::Faster);
  // ChangeSpeed alone leaves the message under way at its old speed; this copy makes it follow.
  // Faster and Slower, on the Up and Down keys, do without the copy.
  st.keyer.MessageSpeed = st.settings.SpeedStep;
}

void EditFieldWhileSending(RunState& st, Key key) { EditActiveField(st, key, true); }

// ---- The AUTO-CQ pause.

void StopAutoCq(RunState& st, Key) { st.keyer.StopSending = true; }

// What begins a call stops AUTO-CQ and goes into the field.
void StopAutoCqAndType(RunState& st, Key key) {
  // Lets through Backspace, Tab, Enter and the codes from space to Z. The return comes before
  // StopSending is set, so any other character leaves AUTO-CQ running.
  if (key.ch != 8 && key.ch != 9 && key.ch != 13 && (key.ch < ' ' || key.ch > 'Z')) return;
  st.keyer.StopSending = true;
  TypeCharacter(st, key);
}

void Faster(RunState& st, Key) { ChangeSpeed(st, SpeedChange::Faster); }
void Slower(RunState& st, Key) { ChangeSpeed(st, SpeedChange::Slower); }

// ---- Keyboard sending.

void LeaveKeyboardSending(RunState& st, Key) { st.keyer.KeyboardSending = false; }

void SendMessageDirect(RunState& st, int slot) { SendText(st, MessageSlot(st, slot), false); }

void SendDeOwnCall(RunState& st, Key) { SendText(st, "DE $", false); }
void ToggleSideTone(RunState& st, Key) { st.keyer.SideToneOn = !st.keyer.SideToneOn; }
void WordPause(RunState& st, Key) { PauseDirect(st, 6); }
// Sends message 11 to its end before anything is decided. An incomplete entry, or a message that
// was stopped, logs nothing and leaves keyboard sending on. When the QSO is to be logged,
// KeyboardSending has to be cleared along with setting EndCode, or the operator would stay in
// keyboard sending.
void TuAndLogDirect(RunState& st, Key) {
  SendMessageDirect(st, 11);
  if (EntryComplete(st) && !st.keyer.StopSending) {
    st.operating.EndCode = kQsoLog;
    st.keyer.KeyboardSending = false;
  }
}
void Slot12Direct(RunState& st, Key) { SendMessageDirect(st, 12); }
void Slot13Direct(RunState& st, Key) { SendMessageDirect(st, 13); }
void FunctionKeyDirect(RunState& st, Key key) { SendMessageDirect(st, key.scan - Key::F1.scan + 1); }
void KeyCharacterDirect(RunState& st, Key key) {
  // Takes codes 34 to 90 and those from 128 up; 91 to 127, lower-case letters among them, are
  // ignored. Keys with a direct row of their own, such as + and -, do not come here.
  if ((key.ch < 34 || key.ch > 90) && key.ch < 128) return;
  SendCharDirect(st, MorseIndex(key.ch));
  // A character whose index is 0 still goes to SendCharDirect above but is not shown as keyed.
  if (MorseIndex(key.ch) != 0) ShowCharacterKeyed(st, key.ch);
}

// ---- Listening: keys served while the trainer's station sends.

// The station is cut off and the key's request runs next.
void CutOffForRequest(RunState& st, std::uint8_t request) {
  CutOffStation(st);
  QueueRequest(st, request);
}
// Also serves F10, which gives request 10 here, although F10 has no action while the operator's
// own message goes out.
void CutOffForFunctionKey(RunState& st, Key key) {
  CutOffForRequest(st, static_cast<std::uint8_t>(key.scan - Key::F1.scan + 1));
}
void CutOffForTuAndLog(RunState& st, Key) { CutOffForRequest(st, kTuAndLogSlot); }
// Queues the same request as CutOffForTuAndLog but lets the station finish: PgDn waits where +
// cuts in.
void QueueTuAndLog(RunState& st, Key) { QueueRequest(st, kTuAndLogSlot); }

// ---- The table.

constexpr Key C(char c) { return Key::Char(static_cast<std::uint8_t>(c)); }

// Rows are looked up in order; the last rows catch every other key of
// their kind. Columns: operating, sending, AUTO-CQ pause, keyboard
// sending, time entry, listening. The time entry offers Ctrl+Y in both of its parts
// (right after logging a wrong QSO the operator is in the minute part of
// the next one) and Alt+Q as Alt+X, as the operating screen does.
const KeyBinding kBindings[] = {
    {Key::CtrlD, Key::CtrlD, WriteLogDate, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::Backspace, Key::Backspace, BackspaceThenTime, TypeWhileSending, StopAutoCqAndType, nullptr, nullptr, TypeWhileSending},
    {Key::Tab, Key::Tab, TabOrTime, TypeWhileSending, StopAutoCqAndType, nullptr, nullptr, TypeWhileSending},
    {Key::CtrlEnter, Key::CtrlEnter, LogIfComplete, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::Enter, Key::Enter, Enter, TypeWhileSending, StopAutoCqAndType, SendDeOwnCall, nullptr, TypeWhileSending},
    {Key::CtrlS, Key::CtrlS, TypeCharacter, TypeWhileSending, nullptr, ToggleSideTone, nullptr, TypeWhileSending},
    {Key::CtrlT, Key::CtrlT, WriteLogTime, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::CtrlU, Key::CtrlU, Undelete, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::CtrlW, Key::CtrlW, ClearQsoKeepingFields, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::CtrlY, Key::CtrlY, DeleteIfAny, TypeWhileSending, nullptr, nullptr, DeleteIfAny, TypeWhileSending},
    {Key::Esc, Key::Esc, ClearActiveField, TypeWhileSending, StopAutoCq, LeaveKeyboardSending, nullptr, TypeWhileSending},
    {C('*'), C('*'), KeyerCommand, TypeWhileSending, StopAutoCqAndType, KeyCharacterDirect, nullptr, TypeWhileSending},
    {Key::Space, Key::Space, TypeCharacter, TypeWhileSending, StopAutoCqAndType, WordPause, nullptr, TypeWhileSending},
    {C('+'), C('+'), SendKey, TypeWhileSending, StopAutoCqAndType, TuAndLogDirect, nullptr, CutOffForTuAndLog},
    {C('='), C('='), SendKey, TypeWhileSending, StopAutoCqAndType, TuAndLogDirect, nullptr, TypeWhileSending},
    {C('-'), C('-'), SendKey, TypeWhileSending, StopAutoCqAndType, Slot12Direct, nullptr, TypeWhileSending},
    {C('_'), C('_'), SendKey, TypeWhileSending, StopAutoCqAndType, Slot12Direct, nullptr, TypeWhileSending},
    {C('\\'), C('\\'), SendKey, TypeWhileSending, nullptr, Slot13Direct, nullptr, TypeWhileSending},
    {C('|'), C('|'), SendKey, TypeWhileSending, nullptr, Slot13Direct, nullptr, TypeWhileSending},
    {C('"'), C('"'), SendKey, TypeWhileSending, StopAutoCqAndType, KeyCharacterDirect, nullptr, TypeWhileSending},
    {C('\''), C('\''), SendKey, TypeWhileSending, StopAutoCqAndType, KeyCharacterDirect, nullptr, TypeWhileSending},
    {C('`'), C('`'), SendKey, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {C('~'), C('~'), SendKey, TypeWhileSending, nullptr, nullptr, nullptr, TypeWhileSending},
    {Key::Char(1), Key::Char(255), TypeCallCharacter, TypeWhileSending, StopAutoCqAndType,
     KeyCharacterDirect, nullptr, TypeWhileSending},

    {Key::ShiftTab, Key::ShiftTab, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltQ, Key::AltQ, Quit, nullptr, nullptr, Quit, Quit, nullptr},
    {Key::AltX, Key::AltX, Quit, nullptr, nullptr, Quit, Quit, nullptr},
    {Key::AltW, Key::AltW, ClearQso, ClearFieldsWhileSending, nullptr, nullptr, nullptr, ClearFieldsWhileSending},
    {Key::AltE, Key::AltE, EditLogIfAny, nullptr, nullptr, nullptr, EditLogIfAny, nullptr},
    {Key::Up, Key::Up, EditLogIfAny, nullptr, Faster, Faster, EditLogIfAny, nullptr},
    {Key::Down, Key::Down, EditField, EditFieldWhileSending, Slower, Slower, nullptr, EditFieldWhileSending},
    {Key::AltR, Key::AltR, Note, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltT, Key::AltT, TimeOrMessages, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltY, Key::AltY, DeleteIfAny, nullptr, nullptr, nullptr, DeleteIfAny, nullptr},
    {Key::AltU, Key::AltU, Undelete, nullptr, nullptr, nullptr, Undelete, nullptr},
    {Key::AltI, Key::AltI, IncreaseReceivedNumber, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltA, Key::AltA, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltS, Key::AltS, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltD, Key::AltD, ListCall, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltG, Key::AltG, TrainerSettings, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltH, Key::AltH, ToggleHelp, nullptr, nullptr, ToggleHelp, ToggleHelp, nullptr},
    {Key::AltJ, Key::AltJ, SerialUp, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::CtrlPgUp, Key::CtrlPgUp, SerialUp, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::CtrlPgDn, Key::CtrlPgDn, SerialDown, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltN, Key::AltN, SentNumber, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltK, Key::AltK, KeyerCommand, nullptr, nullptr, LeaveKeyboardSending, nullptr, nullptr},
    {Key::AltL, Key::AltL, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltC, Key::AltC, CqSearch, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::F11, Key::F11, CqSearch, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::AltV, Key::AltV, BandDown, nullptr, nullptr, nullptr, BandDown, nullptr},
    {Key::AltF1, Key::AltF1, BandDown, nullptr, nullptr, nullptr, BandDown, nullptr},
    {Key::AltB, Key::AltB, BandUp, nullptr, nullptr, nullptr, BandUp, nullptr},
    {Key::AltF2, Key::AltF2, BandUp, nullptr, nullptr, nullptr, BandUp, nullptr},
    {Key::AltM, Key::AltM, ChangeOperatingMode, nullptr, nullptr, nullptr, ChangeOperatingMode, nullptr},
    {Key::CtrlF1, Key::CtrlF2, ChangeOperatingMode, nullptr, nullptr, nullptr, ChangeOperatingMode, nullptr},
    {Key::F1, Key::F9, SendKey, QueueFunctionKey, nullptr, FunctionKeyDirect, nullptr, CutOffForFunctionKey},
    {Key::F10, Key::F10, SendKey, nullptr, nullptr, nullptr, nullptr, CutOffForFunctionKey},
    {Key::ShiftF1, Key::ShiftF10, SendKey, QueueShiftedFunctionKey, nullptr, nullptr, nullptr, nullptr},
    {Key::Ins, Key::Ins, SendKey, QueueCallAndReport, nullptr, nullptr, nullptr, QueueCallAndReport},
    {Key::PgUp, Key::PgUp, PageHelpOrSend, QueueCallAndReport, nullptr, PageOpenHelp, PageHelpBy17, QueueCallAndReport},
    {Key::PgDn, Key::PgDn, PageHelpOrSend, QueueTu, nullptr, PageOpenHelp, PageHelpBy17, QueueTuAndLog},
    {Key::AltF9, Key::AltF10, KeyerCommand, SpeedWhileSending, nullptr, SpeedWhileSending, nullptr, SpeedWhileSending},
    {Key::Alt0, Key::Alt0, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::Alt1, Key::Alt1, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::Alt9, Key::Alt9, KeyerCommand, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::CtrlF9, Key::CtrlF10, ChangeTrainerSpeed, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::F12, Key::F12, LogOrOtherField, nullptr, nullptr, nullptr, nullptr, nullptr},
    {Key::Left, Key::Left, LeftOrTime, EditFieldWhileSending, nullptr, nullptr, nullptr, EditFieldWhileSending},
    {Key::Extended(1), Key::Extended(255), EditField, EditFieldWhileSending, nullptr, nullptr, nullptr, EditFieldWhileSending},
};

// Characters and extended keys number their codes separately, so the kinds must agree before the
// codes are compared; otherwise an extended key could match a character with the same number. Only
// the first key's kind is tested, so both ends of a row have to be of one kind. Both ends belong
// to the run.
bool InRun(const KeyBinding& b, Key key) {
  if (key.IsExtended() != b.first.IsExtended()) return false;
  const int code = key.IsExtended() ? key.scan : key.ch;
  const int first = b.first.IsExtended() ? b.first.scan : b.first.ch;
  const int last = b.last.IsExtended() ? b.last.scan : b.last.ch;
  return code >= first && code <= last;
}

}  // namespace

const KeyBinding* FindKeyBinding(Key key) {
  // The first match wins. A new character row has to stand above the row for characters 1 to 255,
  // and a new extended row above the last one, or it is never found. The pointer returned leads
  // into the constant table and stays valid.
  const auto* row = std::find_if(std::begin(kBindings), std::end(kBindings),
                                 [&](const KeyBinding& b) { return InRun(b, key); });
  return row == std::end(kBindings) ? nullptr : row;
}

// False covers both a key without a row and a row with an empty column, as for digits in the time
// entry, which leaves the key to the caller. True means only that a handler ran: Alt+E with an
// empty log does nothing and still gives true.
bool RunKeyAction(RunState& st, KeySituation situation, Key key) {
  const KeyBinding* row = FindKeyBinding(key);
  if (!row) return false;
  // Starts as null so that a situation without a case below counts as having no action.
  KeyAction action = nullptr;
  switch (situation) {
    case KeySituation::Operating: action = row->operating; break;
    case KeySituation::Sending: action = row->sending; break;
    case KeySituation::AutoCqPause: action = row->autocq_pause; break;
    case KeySituation::KeyboardSending: action = row->keyboard_sending; break;
    case KeySituation::TimeEntry: action = row->time_entry; break;
    case KeySituation::Listening: action = row->listening; break;
  }
  if (!action) return false;
  action(st, key);
  return true;
}

}  // namespace zvk
