#pragma once
// The operator's keyer editors and switches, and the sent-number editor.
#include "zvklog/model/station.h"

namespace zvk {

enum class SpeedChange { None, Faster, Slower };

void ChangeSpeed(Station& st, SpeedChange change);
void EditSpeed(Station& st);
// digit is '0', '1' or '9'.
void ChooseCutCharacter(Station& st, char digit);
void EditPttDelay(Station& st);
void EditAutoCqPause(Station& st);
void ToggleHalfBaud(Station& st);
void EditSentNumber(Station& st);

}  // namespace zvk
