#pragma once
// The operator's keyer editors and switches, and the sent-number editor.
#include "zvklog/model/run_state.h"

namespace zvk {

enum class SpeedChange { None, Faster, Slower };

void ChangeSpeed(RunState& st, SpeedChange change);
// The speed label: the speed keyed, which the half-baud switch halves.
void ShowSpeedLabel(RunState& st);
// TRAINING: the stations' speed, "Stations 25 WpM", on the top row.
void ShowTrainerSpeed(RunState& st);
void EditSpeed(RunState& st);
// digit is '0', '1' or '9'.
void ChooseCutCharacter(RunState& st, char digit);
void EditPttDelay(RunState& st);
void EditAutoCqPause(RunState& st);
void ToggleHalfBaud(RunState& st);
void EditSentNumber(RunState& st);
// In the QUIB style: the CQ/Search mode becomes the given one and its label
// shows it. The VELM style has no such mode and leaves it alone.
void SetCqMode(RunState& st, CqMode mode);

}  // namespace zvk
