#include "zvklog/cw/sender.h"

#include <algorithm>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/keying_line_watch.h"
#include "zvklog/cw/morse.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/cw/transmit_display.h"
#include "zvklog/screens/entry_line.h"

namespace zvk {
namespace {

using platform::LineEdge;
using platform::LineState;
using platform::MonoTime;

bool SendingWorks(const RunState& st) {
  return st.settings.OperatingMode == kCw && st.settings.Mode != LoggingMode::WriteLog;
}

// The half-baud switch halves the keying speed: every unit twice as long,
// for a station that cannot copy the contest speed.
MorseUnit UnitOf(const RunState& st, int step) {
  const MorseUnit unit = st.keyer.DotTable[std::clamp(step, 1, kSpeedStepCount)];
  return st.keyer.HalfBaudFlag ? 2 * unit : unit;
}

void Queue(RunState& st, MonoTime at, LineState line, int hertz = 0) {
  st.platform().transmitter.Queue(LineEdge{at, line, hertz});
  st.keyer.LineAtSendCursor = line;
}

// Queues one entry's edges from the send cursor on: key down with the side
// tone, key up to PTT. The cursor moves to the character's end. Returns the
// instant the character starts.
MonoTime QueueCharacter(RunState& st, int index, int step) {
  KeyerState& k = st.keyer;
  const MonoTime start = k.SendCursor;
  const int hertz = k.SideToneOn ? kSideToneHertz : 0;
  k.SendCursor = ScheduleMorse(k.MorseTable[index], start, UnitOf(st, step), [&](MonoTime at, bool on) {
    if (on) Queue(st, at, LineState::KeyDown, hertz);
    else Queue(st, at, LineState::Ptt);
  });
  return start;
}

// A notice in the status area, in yellow on black.
void ShowNotice(RunState& st, const std::string& notice) {
  YieldStatusAreaToNotice(st);
  auto& s = st.screen();
  screen::ClearWindow(s, 60, 21, 80, 22, screen::Black, screen::Yellow);
  s.Write(Cut(notice, 41));
  SetEntryLineColours(s);
  PlaceCursor(st);
}

// A keying device that failed while keying ends the sending, with a notice;
// a sound card that failed only says so (the keying goes on, silent).
bool KeyingFailed(RunState& st) {
  if (const std::string fault = st.platform().speaker.TakeFault(); !fault.empty()) ShowNotice(st, fault);
  const std::string fault = st.platform().transmitter.TakeFault();
  if (fault.empty()) return false;
  st.keyer.StopSending = true;
  st.keyer.RequestQueue.clear();
  ShowNotice(st, fault + "; keying stopped");
  ShowKeyingMark(st);
  return true;
}

// How far ahead of the transmitter the program thread without keyboard
// service comes back to queue what follows: a character gap at SpeedStep,
// ample for an ordinary thread's late wake-up.
MorseUnit QueueingLead(const RunState& st) { return 3 * UnitOf(st, st.settings.SpeedStep); }

// Keyboard sending: back once what is queued has started and is within the
// lead of its end, so that the next character typed ahead is queued at the
// end of the last on the transmitter's timeline, never from "now".
void SleepUntilTheNextIsDue(RunState& st, MonoTime started) {
  ui::Present(st.ui);
  st.platform().clock.SleepUntil(std::max(started, st.keyer.SendCursor - QueueingLead(st)));
  KeyingFailed(st);
}

// Until the instant, or until StopSending is set or the keying failed:
// serves the keys when the running SendText polls, else only waits.
void WaitWhileKeyed(RunState& st, MonoTime until) {
  if (!st.keyer.SendPollsKeys) {
    ui::Present(st.ui);
    st.platform().clock.SleepUntil(until);
    KeyingFailed(st);
    return;
  }
  ServeKeysUntil(st, KeySituation::Sending, until, &KeyingFailed);
}

enum class ModeMark { None, Cq, Answer };

// Mode marks: a message with "TEST" is a CQ, one with "DE" an answer.
ModeMark ModeMarkOf(std::string_view text) {
  if (text.find("TEST") != std::string_view::npos) return ModeMark::Cq;
  if (text.find("DE") != std::string_view::npos) return ModeMark::Answer;
  return ModeMark::None;
}

int SendCountAfterMark(const RunState& st, ModeMark mark) {
  const int count = st.operating.Qso.QsoSendCount;
  if (mark == ModeMark::Cq) return st.entry.CallField.empty() ? 0 : count;
  return mark == ModeMark::Answer ? 1 : count;
}

void ApplyModeMarks(RunState& st, std::string_view text) {
  const ModeMark mark = ModeMarkOf(text);
  if (mark == ModeMark::None) return;
  SetCqMode(st, mark == ModeMark::Cq ? CqMode::Cq : CqMode::Search);
  PlaceCursor(st);
  st.operating.Qso.QsoSendCount = SendCountAfterMark(st, mark);
}

// "$" and "#" get their texts inserted right after them; the marks stay.
std::string ExpandMacros(const RunState& st, std::string_view text) {
  std::string message = Cut(text, kMessageTextMax);
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '$') {
      Insert(st.settings.OwnCall, message, static_cast<int>(i) + 2, kMessageTextMax);
    } else if (message[i] == '#') {
      Insert(SentNumberText(st), message, static_cast<int>(i) + 2, kMessageTextMax);
    }
  }
  return message;
}

// The end of a message: PTT stays on for the requests that follow it (unless
// the last of them in the VELM style is slot 20) and in keyboard sending,
// which holds it until the mode ends; otherwise it goes idle.
void EndMessage(RunState& st, MonoTime at) {
  const KeyerState& k = st.keyer;
  const auto& queue = k.RequestQueue;
  const bool release = !k.KeyboardSending &&
                       (queue.empty() || (queue.back() == 20 && k.Style == KeyboardStyle::Velm));
  Queue(st, at, release ? LineState::Idle : LineState::Ptt);
  if (release) EndTransmitDisplay(st);
}

}  // namespace

int SendCountAfter(const RunState& st, std::string_view text) {
  if (!SendingWorks(st) || text.empty()) return st.operating.Qso.QsoSendCount;
  return SendCountAfterMark(st, ModeMarkOf(text));
}

std::string OtherStationCall(const RunState& st) {
  if (st.operating.EndedQso) return st.operating.EndedQso->call;
  return st.entry.CallField.empty() ? st.logging.LastLoggedCall : st.entry.CallField;
}

std::string SentNumberText(const RunState& st) {
  const bool in_progress =
      st.operating.EndedQso || !st.entry.CallField.empty() || !st.entry.ExchangeField.empty();
  std::string number = in_progress ? st.settings.SentNumber : st.logging.LastLoggedSent;
  for (char& c : number) {
    if (c == '-') c = ' ';
    else if (c == '0') c = st.settings.CutZero;
    else if (c == '1') c = st.settings.CutOne;
    else if (c == '9') c = st.settings.CutNine;
  }
  return number;
}

void SendText(RunState& st, std::string_view text, bool poll_keys) {
  if (!SendingWorks(st) || text.empty()) return;
  KeyerState& k = st.keyer;
  // A port that is lost keys nothing: no PTT, no side tone as if it keyed.
  if (const std::string lost = TryKeyingLineAgain(st); !lost.empty()) {
    k.StopSending = true;
    k.RequestQueue.clear();
    ShowNotice(st, lost + "; not sent");
    return;
  }
  auto& clock = st.platform().clock;
  ApplyModeMarks(st, text);
  std::string message = ExpandMacros(st, text);
  k.MessageSpeed = st.settings.SpeedStep;
  k.StopSending = false;
  k.SendPollsKeys = poll_keys;
  // Right before the first character is queued: the PTT delay is all the
  // lead the program thread has to queue it in.
  RaisePtt(st);
  ShowMessageKeyed(st, message, 0);
  for (std::size_t i = 0; i < message.size() && !k.StopSending; ++i) {
    const auto ch = static_cast<unsigned char>(message[i]);
    if (ch == ' ') {
      k.MessageSpeed = st.settings.SpeedStep;
      k.SendCursor += 2 * UnitOf(st, k.MessageSpeed);
    } else if (ch == '@') {
      // The call as it is now, sent as the characters that follow.
      Insert(OtherStationCall(st), message, static_cast<int>(i) + 2, kMessageTextMax);
    } else if (ch == '+') {
      k.MessageSpeed = k.MessageSpeed <= 4 ? 1 : k.MessageSpeed - 4;
    } else if (ch == '-') {
      k.MessageSpeed = k.MessageSpeed >= 19 ? 22 : k.MessageSpeed + 4;
    } else if (ch == '#' || ch == '$') {
      // marks only: their texts follow them
    } else if (const int index = MorseIndex(ch)) {
      SendCharPolled(st, index);
    }
    ShowMessageKeyed(st, message, i + 1);
  }
  MonoTime end = k.SendCursor;
  if (!k.StopSending && !poll_keys) {
    // Keyboard sending: what is typed next follows the message on time.
    EndMessage(st, end);
    k.SendPollsKeys = false;
    SleepUntilTheNextIsDue(st, clock.Now());
    return;
  }
  if (k.StopSending) {
    end = st.platform().transmitter.StopAfterElement();
  } else {
    Queue(st, end, LineState::Ptt);  // the last character's end, or the pause after it
    WaitWhileKeyed(st, end);
    if (k.StopSending) end = st.platform().transmitter.StopAfterElement();
  }
  EndMessage(st, end);
  clock.SleepUntil(end);
  k.SendPollsKeys = false;
}

void SendCharPolled(RunState& st, int index) {
  if (index < 1 || index > kMorseIndexMax) return;
  st.entry.CallChanged = false;
  const MonoTime start = QueueCharacter(st, index, st.keyer.MessageSpeed);
  // One character ahead: this one is queued while the one before it is
  // keyed, and the next is queued when this one starts.
  WaitWhileKeyed(st, start);
  DoIdleWork(st);
  st.entry.CallChanged = false;
}

void SendCharDirect(RunState& st, int index) {
  if (index < 1 || index > kMorseIndexMax) return;
  KeyerState& k = st.keyer;
  k.SendCursor = std::max(k.SendCursor, st.platform().clock.Now());
  // Back once the last element is keyed: the next character typed ahead is
  // queued during this one's character gap, so it starts on time.
  SleepUntilTheNextIsDue(st, QueueCharacter(st, index, st.settings.SpeedStep));
}

void PauseDirect(RunState& st, int units) {
  KeyerState& k = st.keyer;
  k.SendCursor = std::max(k.SendCursor, st.platform().clock.Now());
  const MonoTime start = k.SendCursor;
  k.SendCursor += units * UnitOf(st, st.settings.SpeedStep);
  SleepUntilTheNextIsDue(st, start);
}

void SetKeyingLine(RunState& st, LineState state) {
  KeyerState& k = st.keyer;
  k.SendCursor = std::max(k.SendCursor, st.platform().clock.Now());
  Queue(st, k.SendCursor, state);
  if (state == LineState::Idle) EndTransmitDisplay(st);
  else ShowTransmitterKeyed(st);
}

void RaisePtt(RunState& st) {
  KeyerState& k = st.keyer;
  const bool held = k.LineAtSendCursor == LineState::Ptt;
  SetKeyingLine(st, LineState::Ptt);
  if (!held) k.SendCursor += k.PttDelay;
}

}  // namespace zvk
