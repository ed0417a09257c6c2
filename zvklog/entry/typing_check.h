#pragma once
// The typing check: as the call is typed, the worked-calls index entries
// that hold it, the known exchange and the dupe warning.
#include "zvklog/model/run_state.h"

namespace zvk {

// Partial matches, known exchange and dupe warning of the typed call.
void CheckTypedCall(RunState& st);
// Drops what the typing check found and clears what it showed: the partial
// matches and the dupe warning (unless the help window is open), the needed
// multipliers, the marker, the known exchange and the dupe flag. Leaves
// light grey on blue current.
void ForgetTypedCallLookup(RunState& st);

}  // namespace zvk
