#pragma once
// A position of a multi-operator station, in OPERATING: the station's log
// shared on a server. Every QSO logged, edited, deleted or undeleted here
// goes out as an event once the own log holds it; the events of the other
// positions come in through the operating loop's wait and change the log
// file, the in-memory log and the score as the own ones do; the serial
// numbers follow one sequence taken from the server.
#include <vector>

#include "zvklog/model/qso.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// At start-up, after the read-back: the message of a bad setting (the
// position then runs alone), or joins the station log, reads its stream to
// the end (a few seconds at most) and makes the own log the station's.
void JoinStationNet(RunState& st);

// What the events taken changed, for the caller to show.
struct NetFollowChanges {
  bool log_changed = false;     // the log, the score and the worked calls
  bool status_changed = false;  // the server came or went
};
// Takes what the network thread brought.
NetFollowChanges FollowStationNet(RunState& st);

// The position's name in the log frame's top line while the station log is
// shared, "NET?" while the server does not answer or the stream is not read.
void ShowNetStatus(RunState& st);

// The identity of a QSO about to be logged here (none while alone).
void NameOwnQso(RunState& st, Qso& q);
// After the QSO is in the log file: into the outbox and to the server.
void ShareOwnQso(RunState& st, const Qso& q);

// Whether the log-editing commands may change the log: not while the
// station's stream is not read yet (the change could not be matched with
// it). Otherwise a message in the status area says why not.
bool NetAllowsLogChange(RunState& st);
// After a log-editing command: its changes to the others, the log as it
// was before the command given.
void ShareLogChanges(RunState& st, const std::vector<Qso>& before);

// When a QSO starts after one was logged: the station's next serial number
// from the server. False when the position runs alone, is a member, or the
// server does not answer: the caller counts on as alone.
bool TakeStationSerial(RunState& st);
// After the sent-number editor: the station's serial goes on from here.
void ShareSentNumber(RunState& st);

}  // namespace zvk
