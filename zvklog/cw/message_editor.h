#pragma once
// The editor of the CW messages (Alt+T): the twenty function-key messages
// in two pages of ten on the right of the screen, the five short ones below
// them; "Texts.lst" is rewritten on leaving.
#include "zvklog/model/run_state.h"

namespace zvk {

void EditMessages(RunState& st);

}  // namespace zvk
