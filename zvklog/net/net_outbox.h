#pragma once
// The outbox of a position beside its log (".NET"): every event this
// position made, appended and synced before it is sent, so that a kill or a
// lost server loses none, and the sequence its next event takes. At
// start-up, once the stream is read, it is cut to the events the server
// does not have yet.
#include <string>
#include <vector>

#include "zvklog/model/run_state.h"

namespace zvk {

// Reads the outbox: the events into NetState::OutboxAtStart, the next
// sequence into NetState::NextSeq and the serial number held into
// NetState::SerialHeldAtStart. A line that is no event is noted.
void LoadOutbox(RunState& st);
void AppendToOutbox(RunState& st, const std::string& event_text);
// The serial number the server gave this position for its next QSO: after
// a restart it is sent still, unless a QSO of the log has it.
void NoteHeldSerial(RunState& st, int serial);
// Replaces the outbox by the next sequence and the events still to go.
void CutOutbox(RunState& st, const std::vector<std::string>& still_to_go);

}  // namespace zvk
