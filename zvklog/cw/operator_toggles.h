#pragma once
// The operator's keyer editors and switches, and the sent-number editor.
#include "zvklog/station.h"

namespace zvk {

enum class SpeedChange { None, Faster, Slower };

void ChangeSpeed(Station& st, SpeedChange change);
void EditSpeed(Station& st);
// digit is '0', '1' or '9'.
void ChooseCutCharacter(Station& st, char digit);
void EditPttDelay(Station& st);
void EditAutoCqPause(Station& st);
void ToggleHalfBaud(Station& st);
// The half-baud flag's label on row 21 from column 61: "Truck sending", or blanks.
void ShowHalfBaudLabel(Station& st);
void EditSentNumber(Station& st);

}  // namespace zvk
