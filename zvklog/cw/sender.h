#pragma once
// The sender. SendText is a synchronous loop of the program thread: it walks
// the message one character ahead of the transmitter, expands the macros
// when it reaches them, queues each character's line edges and side tone at
// absolute instants (start + n units) on the platform's Transmitter, and
// serves the keys while the transmitter keys. It returns when the last edge
// of the message has been keyed (or Esc ended it), with the line left as the
// request-queue rule says: idle, or PTT on for the queued requests.
//
// Keys served while a polled message goes out: typing and editing the entry
// fields, requests queued in RequestQueue (F1-F9, Shift+F1-F10, Ins, PgUp,
// PgDn, Enter, + = - _ \ ` " '), Alt+W, Alt+F9/Alt+F10 (from the next
// character queued), and Esc: StopSending set, RequestQueue emptied, the
// element being keyed finished, the rest dropped, the line idle.
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr std::size_t kMessageTextMax = 255;

// Sends a message text (at most 255 characters after macro expansion):
// PTT on and the PTT delay first (none when PTT is held on from what went
// before), then the text. With poll_keys the operator types, edits and
// queues requests meanwhile, and it returns when the text is done or
// StopSending became set. Without, no key is read (keyboard sending), and
// it returns once the transmitter is within a character gap of the end, so
// that what is typed next follows on time. Sends nothing outside CW,
// outside OPERATING and TRAINING, or for an empty text. A keying device
// that fails meanwhile ends it with a notice in the status area.
void SendText(RunState& st, std::string_view text, bool poll_keys);

// Queues one Morse table entry at the message speed after what is queued,
// then serves the keys (when the running SendText polls) until the
// transmitter starts it.
void SendCharPolled(RunState& st, int index);
// Keys one entry at SpeedStep without looking at the keyboard (keyboard
// sending), and returns once its last element is keyed: the character gap
// is still to come, in which the next character can be queued to follow on
// time. The line should be at PTT before.
void SendCharDirect(RunState& st, int index);
// Keyboard sending's pause of units at SpeedStep after what is queued, on
// the same timeline; returns as SendCharDirect does.
void PauseDirect(RunState& st, int units);

// Sets the line once everything queued has been keyed: idle after the
// queued requests, before the AUTO-CQ pause or when keyboard sending ends.
// Returns at once.
void SetKeyingLine(RunState& st, platform::LineState state);
// PTT on once everything queued has been keyed, and the PTT delay before
// anything keyed after it; a PTT held on needs no delay. Returns at once.
void RaisePtt(RunState& st);

// What QsoSendCount is once SendText has sent the text: its mode marks set
// it ("TEST" to 0 with an empty call field, "DE" to 1); unchanged when the
// text sends nothing.
int SendCountAfter(const RunState& st, std::string_view text);

// The call "@" stands for: the QSO's that is ended while its last message
// goes out, else the call field, else the last logged call.
std::string OtherStationCall(const RunState& st);

// The text "#" stands for: the sent number of the QSO in progress (or of the
// last logged one when both fields are empty and no QSO is ending), minus
// signs as spaces and 0, 1 and 9 as their cut characters.
std::string SentNumberText(const RunState& st);

}  // namespace zvk
