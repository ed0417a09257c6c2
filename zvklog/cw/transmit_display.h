#pragma once
// What the status area shows while the station transmits: " TX " while the
// transmitter is keyed, the text going out with what is already keyed
// marked, and the requests queued after it (or that the queue is full and
// refused one). When the transmission ends, the status area gets its
// labels back. At its first transmission the keyer says, once, when it
// keys without real-time priority.
#include <cstddef>
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

// The transmitter keyed (PTT on): the display opens, with no text yet.
void ShowTransmitterKeyed(RunState& st);
// A message going out, as the sender walks it (with its marks) and how
// many of its characters are keyed.
void ShowMessageKeyed(RunState& st, std::string_view message, std::size_t keyed);
// Keyboard sending: one more character keyed.
void ShowCharacterKeyed(RunState& st, unsigned char ch);
// After a change of RequestQueue; refused when a request found it full.
void ShowRequestQueue(RunState& st, bool refused = false);
// The line idle: the status area's labels back.
void EndTransmitDisplay(RunState& st);
// A notice took the status area: the display leaves it alone until the
// transmission ends, and leaves the notice standing then.
void YieldStatusAreaToNotice(RunState& st);

}  // namespace zvk
