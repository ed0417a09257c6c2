#pragma once
// The operator's keyer editors and switches, and the sent-number editor.
#include "zvklog/model/station.h"

namespace zvk {

enum class SpeedChange { None, Faster, Slower };

void ChangeSpeed(Station& st, SpeedChange change);
// The speed label: the speed keyed, which the half-baud switch halves.
void ShowSpeedLabel(Station& st);
// Row 21's half-baud label as the switch writes it, or the row cleared.
void ShowHalfBaudLabel(Station& st);
void EditSpeed(Station& st);
// digit is '0', '1' or '9'.
void ChooseCutCharacter(Station& st, char digit);
void EditPttDelay(Station& st);
void EditAutoCqPause(Station& st);
void ToggleHalfBaud(Station& st);
void EditSentNumber(Station& st);
// In the QUIB style: the CQ/Search mode becomes the given one and its label
// shows it. The VELM style has no such mode and leaves it alone.
void SetCqMode(Station& st, CqMode mode);

}  // namespace zvk
