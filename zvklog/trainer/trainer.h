#pragma once
// The contest trainer: simulated stations that answer what the operator has
// just sent (TrainerCue), heard on the speaker at their own tone and speed,
// and the mistakes list of what was copied wrong.
#include <cstdint>
#include <string>
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr std::size_t kReplyMax = 18;

// The station's answer to a cue for a draw b (0 to 15): its text (cut to 18
// characters, empty for no answer), the cue after it and whether the station
// leaves with it.
struct TrainerReply {
  std::string text;
  int cue = 0;
  bool leaves = false;
};
TrainerReply ComposeReply(const RunState& st, int cue, int b);

// A station drawn from the index (else one of the trainer's own), or the
// typed call when it holds two characters or more, with its exchange as it
// really is and as it sends it.
struct DrawnStation {
  std::string call;
  std::string true_exchange;
  std::string sent_exchange;
};
DrawnStation DrawStation(RunState& st, std::string_view typed);
// The exchange as a station sends it: every zero as its one cut character.
std::string CutZeros(RunState& st, std::string_view exchange);
// A station's speed step, never slower than TrainerSpeedStep.
int DrawStationSpeed(RunState& st);

// The simulated station answers the current TrainerCue; true when it transmitted.
bool TrainerTurn(RunState& st);
// Chooses the station of the QSO: the one whose call is typed, else one of
// the index, else (an empty index) one of the trainer's own.
void PickStation(RunState& st);
// Sounds one character at the station's tone and speed, serving the keys.
void PlayStationChar(RunState& st, char ch);
// Silences the station at once and stops it.
void CutOffStation(RunState& st);
// While a QSO is stored (call, sent and received exchange padded): appends a
// line to the mistakes list for a wrong exchange and for a wrong call.
void NoteMistakes(RunState& st);

// The columns the two kinds of mistake line share.
std::string MistakeLineStart(const RunState& st);

}  // namespace zvk
