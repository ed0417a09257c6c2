#pragma once
// The order of the setup dialogs at start-up, with the checks of the
// station's log and country list between them.
#include "zvklog/model/run_state.h"

namespace zvk {

// Shows the dialog of the current SetupState until the setup is finished:
// after the Station dialog the own call's analysis, the end of a rebuild
// that a crash interrupted, and the check of an existing log; the RDA
// dialog only for a home-country station; the CW port dialog only in
// OPERATING and TRAINING (WRITELOG keys nothing: port NONE).
void RunSetupDialogs(RunState& st);

}  // namespace zvk
