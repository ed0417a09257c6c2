#include "zvklog/entry/qso_keys.h"

#include <algorithm>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/keying_line_watch.h"
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/cw/sender.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/ended_qso.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/entry/key_bindings.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/entry_clock.h"
#include "zvklog/model/key_service.h"
#include "zvklog/model/operating_state.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

using namespace screen;

constexpr int kStationSpeedSlowest = 22;  // repeats make the trainer's station slower up to here
constexpr int kStationSpeedSlowestByQuery = 25;

int& SendCount(RunState& st) { return st.operating.Qso.QsoSendCount; }
int& Cue(RunState& st) { return st.keyer.TrainerCue; }

void Send(RunState& st, int slot, bool poll_keys = true) {
  SendText(st, MessageSlot(st, slot), poll_keys);
}

void SlowerStation(RunState& st, int slowest) {
  int& speed = st.operating.Qso.Simulated.StationSpeed;
  if (speed < slowest) ++speed;
}

// The QSO ends to be logged: the loop stores it.
void EndQsoToLog(RunState& st) { st.operating.EndCode = kQsoLog; }
bool EntryComplete(const RunState& st) {
  const int state = CurrentEntryState(st);
  return state == kSearchBoth || state == kCqBoth;
}
bool CallOnly(const RunState& st) {
  const int state = CurrentEntryState(st);
  return state == kSearchCall || state == kCqCall;
}

void TakeKnownExchange(RunState& st) {
  st.entry.ExchangeField = Cut(st.operating.KnownExchange, kExchangeFieldMax);
}

// The fill rules: when the known exchange goes into the exchange field.
bool KnownExchangeUsable(const RunState& st) {
  return st.entry.AutoFillExchange && st.operating.KnownExchange > " ";
}
void FillRuleA(RunState& st) {
  if (KnownExchangeUsable(st) && st.entry.ExchangeField.empty()) TakeKnownExchange(st);
}
void FillRuleB(RunState& st) {
  if (KnownExchangeUsable(st)) TakeKnownExchange(st);
}
void FillRuleC(RunState& st) {
  if (st.entry.AutoFillExchange && CallOnly(st)) TakeKnownExchange(st);
}
void FillRuleD(RunState& st) {
  if (!st.operating.KnownExchange.empty() && CallOnly(st)) TakeKnownExchange(st);
}
void FillRuleE(RunState& st) {
  if (!st.operating.KnownExchangeFound) return;
  ShowNeededMults(st, st.operating.KnownMemberNumber);
  FillRuleA(st);
}

// To the exchange field with the cursor after its text, once the call has
// more than two characters.
void MoveToExchange(RunState& st, void (*fill)(RunState&)) {
  EntryState& e = st.entry;
  if (e.CallField.size() <= 2) return;
  e.ActiveField = 2;
  fill(st);
  e.FieldCursor = static_cast<int>(e.ExchangeField.size()) + 1;
  RewriteActiveField(st);
}

void MoveToCall(RunState& st, bool cursor_at_end) {
  EntryState& e = st.entry;
  e.ActiveField = 1;
  e.FieldCursor = cursor_at_end ? static_cast<int>(e.CallField.size()) + 1 : 1;
  PlaceCursor(st);
}

// Ins (and PgUp): the call and report, or slot 8 to a dupe; then to the exchange.
void SendCallAndReport(RunState& st, bool set_cue, void (*fill)(RunState&)) {
  if (st.scoring.DupeFlag) {
    Send(st, 8);
    if (set_cue) Cue(st) = kCueLogged;
  } else {
    Send(st, kCallAndReportSlot);
    ++SendCount(st);
    if (set_cue) Cue(st) = kCueCallAndReport;
  }
  MoveToExchange(st, fill);
}

// Whether a logging key ends the QSO as it stands: a plausible call and,
// after the key's fill rule, both fields.
bool EndsQso(RunState& st, void (*fill)(RunState&)) {
  if (!CallIsPlausible(st.entry.CallField)) return false;
  fill(st);
  return EntryComplete(st);
}

enum class WhenStopped { Logs, DoesNotLog };

// Sends the message that ends the QSO. The QSO is set aside as it stands,
// so that what the operator types while the message goes out is the next
// QSO's call; then it is logged as it was ended, or, when Esc stopped a
// message that does not log then, it comes back into the fields. True when
// it is logged.
bool SendEndingMessage(RunState& st, const std::string& text, WhenStopped stopped) {
  SetEndedQsoAside(st);
  st.keyer.StopSending = false;
  SendText(st, text, true);
  if (st.keyer.StopSending && stopped == WhenStopped::DoesNotLog) {
    TakeBackEndedQso(st);
    return false;
  }
  EndQsoToLog(st);
  return true;
}

// A TU (slot 22) after a key that ends the QSO, and its logging; a TU
// without a complete QSO only goes out.
void SendTuAndLogWith(RunState& st, const std::string& text, void (*fill)(RunState&), WhenStopped stopped,
                      bool set_cue) {
  if (!EndsQso(st, fill)) {
    SendText(st, text, true);
    ConfirmPlausibleCall(st);
    return;
  }
  if (SendEndingMessage(st, text, stopped) && set_cue) Cue(st) = kCueLogged;
}

// Plus: TU and log, even when Esc stopped the TU.
void SendTuAndLog(RunState& st) {
  SendTuAndLogWith(st, MessageSlot(st, kTuAndLogSlot), FillRuleC, WhenStopped::Logs, true);
}

// PgDn: TU, and log unless Esc stopped it.
void SendTuAndLogUnlessStopped(RunState& st) {
  SendTuAndLogWith(st, MessageSlot(st, kTuAndLogSlot), FillRuleC, WhenStopped::DoesNotLog, false);
}

// Minus: slot 23, log unless stopped and go searching again.
void SendAndLogToSearch(RunState& st) {
  if (!EndsQso(st, FillRuleC)) {
    Send(st, kTuToSearchSlot);
    if (ConfirmPlausibleCall(st)) Cue(st) = kCueExchangeOrTu;
    return;
  }
  if (SendEndingMessage(st, MessageSlot(st, kTuToSearchSlot), WhenStopped::DoesNotLog)) SetCqMode(st, CqMode::Search);
  Cue(st) = kCueExchangeOrTu;
}

// Backslash: a query; the trainer's station repeats what it sent last, slower.
void SendQuery(RunState& st) {
  Send(st, kRepeatSlowerSlot);
  int& cue = Cue(st);
  // The station's own cue (even) goes back to the operator's before it.
  if (cue >= kCueCq && cue <= kCueStationAnswer) cue -= (cue - 1) % 2;
  SlowerStation(st, kStationSpeedSlowestByQuery);
}

void SendDoubleQuote(RunState& st, bool poll_keys) { SendText(st, "\"", poll_keys); }

void SendFunctionKey(RunState& st, int n) {
  switch (n) {
    case 1: case 9:
      SendCount(st) = 0;
      SetCqMode(st, CqMode::Cq);
      Send(st, n);
      Cue(st) = kCueCq;
      return;
    case 2:
      Cue(st) = Cue(st) == kCueStationCall ? kCueCallAndReport : kCueExchangeOrTu;
      Send(st, 2);
      return;
    case 4:
      SendCount(st) = 1;
      SetCqMode(st, CqMode::Search);
      Cue(st) = kCueOwnCall;
      Send(st, 4);
      return;
    case 6:
      Cue(st) = kCueCq;
      SlowerStation(st, kStationSpeedSlowest);
      Send(st, 6);
      return;
    case 7:
      Cue(st) = Cue(st) < kCueOwnCall ? kCueCallAndReport : kCueOwnCall;
      SlowerStation(st, kStationSpeedSlowest);
      Send(st, 7);
      return;
    case 8:
      Cue(st) = kCueNothing;
      Send(st, 8);
      return;
    case 10:
      if (!OperatingOrTraining(st) || MessageSlot(st, 10).empty()) return;
      RunAutoCq(st);
      SendCount(st) = 0;
      return;
    default:  // 3 and 5
      Send(st, n);
  }
}

// A queued message: a word gap, then the slot; an empty slot sends nothing.
// A queued slot's text after its leading word gap; an empty slot sends
// nothing, not a lone gap with PTT and its delay.
std::string QueuedText(const RunState& st, int slot) {
  const std::string& text = MessageSlot(st, slot);
  return text.empty() ? text : " " + text;
}

void SendQueued(RunState& st, int slot) { SendText(st, QueuedText(st, slot), true); }

// The request of one queued code, carried out after the message that queued it.
void CarryOutRequest(RunState& st, std::uint8_t request) {
  switch (request) {
    case kEnterRequest: EnterAction(st); return;
    case kCallAndReportSlot: SendCallAndReport(st, true, FillRuleB); return;
    case kTuAndLogSlot:
      SendTuAndLogWith(st, QueuedText(st, kTuAndLogSlot), FillRuleD, WhenStopped::DoesNotLog, true);
      return;
    case kTuToSearchSlot: SendAndLogToSearch(st); return;
    case kDoubleQuoteRequest: SendDoubleQuote(st, true); return;
    default:
      if (request < 1 || request > kMessageCount) return;
      if (request == 2) Cue(st) = Cue(st) < kCueOwnCall ? kCueCallAndReport : kCueExchangeOrTu;
      SendQueued(st, request);
  }
}

// The pause's passes end at whole passes from the end of the call, so that
// late wake-ups do not add up.
void AutoCqPause(RunState& st) {
  const platform::MonoTime start = std::max(st.platform().clock.Now(), st.keyer.SendCursor);
  for (int pass = 0; pass < 100 && !st.keyer.StopSending; ++pass) {
    ServeKeysUntil(st, KeySituation::AutoCqPause, start + (pass + 1) * st.keyer.AutoCqPausePass);
    UpdateClock(st);
  }
}

}  // namespace

int CurrentEntryState(const RunState& st) {
  return (st.keyer.Cq == CqMode::Cq ? 4 : 0) + (st.entry.ExchangeField.empty() ? 0 : 2) +
         (st.entry.CallField.empty() ? 0 : 1);
}

void SendForKey(RunState& st, Key key) {
  const bool cw = IsCw(st);
  if (key.IsExtended()) {
    if (key.scan >= Key::F1.scan && key.scan <= Key::F10.scan) {
      if (cw) SendFunctionKey(st, key.scan - Key::F1.scan + 1);
    } else if (key.scan >= Key::ShiftF1.scan && key.scan <= Key::ShiftF10.scan) {
      if (cw) Send(st, key.scan - Key::ShiftF1.scan + 11);
    } else if (key == Key::Ins) {
      SendCallAndReport(st, true, FillRuleB);
    } else if (key == Key::PgUp) {
      SendCallAndReport(st, false, FillRuleA);
    } else if (key == Key::PgDn) {
      SendTuAndLogUnlessStopped(st);
    }
    return;
  }
  switch (key.ch) {
    case '+': case '=': SendTuAndLog(st); return;
    case '-': case '_': SendAndLogToSearch(st); return;
    case '\\': case '|': if (cw) SendQuery(st); return;
    case '`': case '~': if (cw) Send(st, kBackquoteSlot); return;
    case '"': case '\'': if (cw) SendDoubleQuote(st, true); return;
    default: return;
  }
}

void EnterAction(RunState& st) {
  EntryState& e = st.entry;
  const bool quib = IsQuib(st);
  const bool cw = IsCw(st);
  switch (CurrentEntryState(st)) {
    case kSearchEmpty:
      if (quib) {
        Send(st, 4);
        SendCount(st) = 0;
      }
      break;
    case kSearchCall:
      if (quib) {
        Send(st, 4);
        ++SendCount(st);
        Cue(st) = kCueOwnCall;
      }
      MoveToExchange(st, FillRuleE);
      break;
    case kSearchExchange:
      if (quib) {
        Send(st, 4);
        ++SendCount(st);
      }
      MoveToCall(st, false);
      break;
    case kSearchBoth:
    case kCqBoth: {
      const bool cq = CurrentEntryState(st) == kCqBoth;
      if (!ConfirmPlausibleCall(st)) break;
      if (!quib || !cw) {
        SendCount(st) = 2;
        EndQsoToLog(st);
        if (cq) Cue(st) = kCueLogged;
        break;
      }
      const bool first = SendCount(st) == 0;
      const std::string text = MessageSlot(st, cq ? (first ? kCallAndReportSlot : kTuAndLogSlot) : (first ? 4 : 2));
      // The QSO ends with this message when it is the second one sent (a
      // "DE" in the first makes it the second); the TU of a CQ logs even
      // when Esc stopped it, an exchange stopped before it was sent does not.
      const bool ends = SendCountAfter(st, text) + 1 > 1;
      const bool logged = ends && SendEndingMessage(st, text, cq ? WhenStopped::Logs : WhenStopped::DoesNotLog);
      if (!ends) SendText(st, text, true);
      if (!cq) Cue(st) = first ? kCueOwnCall : kCueExchangeOrTu;
      ++SendCount(st);
      if (logged && cq) Cue(st) = kCueLogged;
      break;
    }
    case kCqEmpty:
      if (quib) {
        Send(st, 1);
        SendCount(st) = 0;
        Cue(st) = kCueCq;
      }
      break;
    case kCqCall:
      if (quib) SendCallAndReport(st, true, FillRuleE);
      else MoveToExchange(st, FillRuleE);
      break;
    case kCqExchange:
      if (quib) {
        Send(st, kCallAndReportSlot);
        ++SendCount(st);
        Cue(st) = kCueOwnCall;
      }
      MoveToCall(st, true);
      break;
  }
  if (!e.ExchangeField.empty()) e.AutoFillExchange = false;
}

bool ProcessRequestQueue(RunState& st) {
  KeyerState& k = st.keyer;
  if (!IsCw(st) || !OperatingOrTraining(st)) {
    k.RequestQueue.clear();
    return false;
  }
  bool carried_out = false;
  // Each request leaves the queue as it is carried out, so that the sender
  // sees what still follows and holds PTT on into it; requests queued
  // meanwhile follow in order, and those left when a request logs the QSO
  // wait for the next one. Esc (or a failed keying device) empties the
  // queue and ends it all.
  while (!k.RequestQueue.empty() && st.operating.EndCode == kQsoRunning) {
    UpdateClock(st);
    const std::uint8_t request = k.RequestQueue.front();
    k.RequestQueue.erase(k.RequestQueue.begin());
    if (request == 0) {  // no request: ends the queue
      k.RequestQueue.clear();
      break;
    }
    CarryOutRequest(st, request);
    carried_out = true;
    if (k.StopSending) k.RequestQueue.clear();
  }
  // PTT goes idle after the last request (one that sent nothing leaves it
  // held from the message before); a QSO logged on the way holds it for
  // the requests that still follow in the next cycle.
  if (k.RequestQueue.empty() && k.LineAtSendCursor != platform::LineState::Idle)
    SetKeyingLine(st, platform::LineState::Idle);
  return carried_out;
}

void RunAutoCq(RunState& st) {
  KeyerState& k = st.keyer;
  k.AutoCqRunning = true;
  ShowAutoLabel(st, true);
  SetCqMode(st, CqMode::Cq);
  k.StopSending = false;
  while (!k.StopSending) {
    Send(st, 10);
    // A request queued during the call would keep PTT on from its end; the
    // requests go out after AUTO-CQ, so the pause is always off the air.
    SetKeyingLine(st, platform::LineState::Idle);
    if (!k.StopSending) AutoCqPause(st);
  }
  k.AutoCqRunning = false;
  ShowAutoLabel(st, false);
  PlaceCursor(st);
}

void KeyboardSendingMode(RunState& st) {
  KeyerState& k = st.keyer;
  TryKeyingLineAgain(st);  // still lost, the first character says so
  // PTT on for the whole mode: its messages and characters keep it held.
  RaisePtt(st);
  ShowKeyModeLabel(st, true);
  auto& clock = st.platform().clock;
  k.KeyboardSending = true;
  while (k.KeyboardSending) {
    PlaceCursor(st);
    std::optional<Key> key = ui::ReadKeyUntil(st.ui, clock.Now() + std::chrono::milliseconds(40));
    UpdateClock(st);
    if (!key) continue;
    RunKeyAction(st, KeySituation::KeyboardSending, UpCase(*key));
  }
  SetKeyingLine(st, platform::LineState::Idle);
  ShowKeyModeLabel(st, false);
  PlaceCursor(st);
}

void ToggleKeyboardStyle(RunState& st) {
  KeyerState& k = st.keyer;
  k.Style = IsQuib(st) ? KeyboardStyle::Velm : KeyboardStyle::Quib;
  ShowStyleLabel(st, k.Style);
  SetCqMode(st, CqMode::Search);
  PlaceCursor(st);
}

void ToggleCqSearch(RunState& st) {
  SetCqMode(st, st.keyer.Cq == CqMode::Cq ? CqMode::Search : CqMode::Cq);
  PlaceCursor(st);
}

}  // namespace zvk
