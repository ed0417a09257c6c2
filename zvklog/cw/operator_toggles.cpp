#include "zvklog/cw/operator_toggles.h"

namespace zvk {

void ChangeSpeed(Station& st, SpeedChange change) {}
void EditSpeed(Station& st) {}
void ChooseCutCharacter(Station& st, char digit) {}
void EditPttDelay(Station& st) {}
void EditAutoCqPause(Station& st) {}
void ToggleHalfBaud(Station& st) {}
void EditSentNumber(Station& st) {}

}  // namespace zvk
