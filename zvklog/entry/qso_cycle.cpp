#include "zvklog/entry/qso_cycle.h"

#include <algorithm>
#include <chrono>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/keying_line_watch.h"
#include "zvklog/entry/qso_keys.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/ended_qso.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/entry/key_bindings.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/entry_clock.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/entry/typing_check.h"
#include "zvklog/log/log_editor.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/screens/recent_qsos.h"
#include "zvklog/log/serial.h"
#include "zvklog/net/station_net.h"
#include "zvklog/rig/rig_follow.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/datetime/time_entry.h"
#include "zvklog/trainer/trainer.h"
#include "zvklog/trainer/training_run.h"

namespace zvk {
namespace {

using namespace screen;

constexpr auto kClockTick = std::chrono::milliseconds(40);


// The other positions' changes to the log, shown as the own ones are.
void FollowStationNetOnScreen(RunState& st) {
  const NetFollowChanges changes = FollowStationNet(st);
  if (changes.log_changed) {
    ShowRecentQsos(st);
    DrawScoreTable(st);
    CheckTypedCall(st);
  }
  if (changes.status_changed || changes.log_changed) ShowNetStatus(st);
}

// The next key; none when a change of the radio ended the QSO.
std::optional<Key> WaitForKey(RunState& st) {
  auto& clock = st.platform().clock;
  for (;;) {
    UpdateClock(st);
    // A timed run ends here, before the next key, however fast they come.
    if (IsTraining(st) && EndTimedRunIfDue(st)) RedrawOperatingScreen(st);
    // The clock shows whole seconds, so the wait runs to the start of the
    // next one (at least a tick; a key ends it at once): an idle operator
    // costs one wake-up a second instead of one every tick.
    const auto to_next_second = std::chrono::milliseconds(10 * (100 - clock.NowUtc().hundredths));
    const auto deadline = clock.Now() + std::max<platform::Milliseconds>(kClockTick, to_next_second);
    if (std::optional<Key> key = ReadKeyOrRigUntil(st.ui, deadline)) return key;
    const RigChanges changes = FollowRig(st);
    if (changes.operating_mode) ShowOperatingMode(st, st.settings.OperatingMode);
    if (changes.taken) ShowRigStatus(st);
    FollowStationNetOnScreen(st);
    WatchKeyingLine(st);
    if (st.operating.EndCode != kQsoRunning) return std::nullopt;
  }
}

}  // namespace

void RunQsoCycle(RunState& st) {
  StartQso(st);
  while (st.operating.EndCode == kQsoRunning) RunLoopPass(st);
  if (st.operating.EndCode != kQsoLog) TakeBackEndedQso(st);
  if (st.operating.EndCode == kQsoLog) {
    RestoreEndedQsoForStoring(st);
    st.logging.LastLoggedCall = st.entry.CallField;
    st.logging.LastLoggedSent = st.settings.SentNumber;
    // A time entry left early by a band or mode change may have left the
    // minute empty or with one digit; the log line's time has four digits.
    std::string& minute = st.datetime.QsoMinute;
    if (minute.size() < 2) minute = std::string(2 - minute.size(), '0') + minute;
    StoreQso(st);
    st.datetime.LastQsoHour = st.datetime.QsoHour;
    st.datetime.LastQsoMinute = st.datetime.QsoMinute;
  }
}

void StartQso(RunState& st) {
  auto& op = st.operating;
  EntryState& e = st.entry;
  if (op.EndCode == kQsoLog) {
    if (!TakeStationSerial(st)) AdvanceSerial(st, +1);
    ShowRecentQsos(st);
  }
  st.scoring.DupeFlag = false;
  op.Qso.QsoSendCount = 0;
  DrawScoreTable(st);
  if (op.EndCode == kQsoClear || op.EndCode == kQsoLog) {
    e.CallField.clear();
    e.ExchangeField.clear();
    op.Qso.Simulated.StationCall.clear();
    st.keyer.TrainerCue = st.keyer.TrainerCue == kCueLogged ? kCueCq : kCueNothing;
    op.KnownExchange.clear();
    if (IsWriteLog(st)) st.datetime.QsoMinute.clear();
    e.AutoFillExchange = true;
    e.ActiveField = 1;
    e.FieldCursor = 1;
    SetEntryLineColours(st.screen());
    SelectExchangeField(st.screen(), true);
    SelectCallField(st.screen(), true);
    TakeTypedNextQso(st);
  }
  op.EndCode = kQsoRunning;
  op.BandModeColumn = BandModeColumn(st.settings.Band, st.settings.OperatingMode);
  CheckTypedCall(st);
  if (IsWriteLog(st) && st.datetime.QsoMinute.empty()) EnterQsoTime(st);
}

void RunLoopPass(RunState& st) {
  Key key;
  if (IsWriteLog(st)) {
    PlaceCursor(st);
    key = ReadKey(st.ui);
  } else {
    st.entry.CallChanged = false;
    bool request_done = false;
    if (IsCw(st)) request_done = ProcessRequestQueue(st);
    if (st.operating.EndCode != kQsoRunning) return;
    if (IsTraining(st) && st.keyer.TrainerCue > kCueNothing) {
      bool transmitted = TrainerTurn(st);
      if (!transmitted && request_done) return;
      // Keys pressed while the station sent queued their requests (F2 cut
      // it off): they run at once in the next pass, not after another key.
      if (!st.keyer.RequestQueue.empty()) return;
    }
    std::optional<Key> waited = WaitForKey(st);
    if (!waited) return;
    key = *waited;
    st.keyer.StopSending = false;
  }
  ClearEditRefusal(st);
  RunOperatingKey(st, UpCase(key));
  if (IsTraining(st) && st.keyer.TrainerCue == kCueExchangeOrTu) TrainerTurn(st);
}

void RunOperatingKey(RunState& st, Key key) {
  st.entry.LastKey = key;
  RunKeyAction(st, KeySituation::Operating, key);
}

void ToggleOperatingMode(RunState& st) {
  st.settings.OperatingMode = IsCw(st) ? kSsb : kCw;
  ShowOperatingMode(st, st.settings.OperatingMode);
  TuneRigToMode(st);
}

bool CallIsPlausible(std::string_view call) {
  bool has_digit = false, has_letter = false;
  for (char c : call) {
    if ((c >= '0' && c <= '9') || c == '?') has_digit = true;
    if (c >= 'A' && c <= 'Z') has_letter = true;
  }
  return has_digit && has_letter;
}

bool ConfirmPlausibleCall(RunState& st) {
  if (CallIsPlausible(st.entry.CallField)) return true;
  auto& s = st.screen();
  s.SetTextColour(Red);
  s.SetBackground(LightGrey);
  WriteAt(s, operating_layout::kCallMarker, "CALL");
  SetEntryLineColours(s);
  return false;
}

}  // namespace zvk
