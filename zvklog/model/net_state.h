#pragma once
// A position of a multi-operator station: the station's shared log as this
// position has applied it.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zvk {

struct NetState {
  bool Joined = false;      // this position shares the station log
  bool Connected = false;   // the server answers (as last shown)
  bool Reconciled = false;  // the whole stream was read and the log made the station's
  std::string Position;     // this position's name
  std::string LogName;      // the station log's name
  std::uint32_t NextSeq = 1;  // the sequence of this position's next event
  // The serial number held was counted here while the server was away: it
  // is taken from the server again once it answers.
  bool SerialCountedAlone = false;
  // The number the server gave this position before it last ended (0:
  // none), kept once the stream shows that no QSO was sent with it.
  int SerialHeldAtStart = 0;
  // The events applied, by their identity ("A/17"): each is applied once.
  std::set<std::string> Applied;
  // The station's order of its QSOs, as the stream has them: the log of
  // every position follows it, so that all score alike.
  std::vector<std::string> Order;
  // QSOs this position changed whose change the stream has not brought
  // back yet, with how many such changes: a change of another position
  // before them in the stream loses to them.
  std::map<std::string, int> Unechoed;
  // Entries of the stream taken before the catch-up ended, and own events
  // made meanwhile, applied together when it has.
  std::vector<platform::NetEntry> EarlyEntries;
  std::vector<std::string> EarlyOwn;
  // Own events the outbox file held at start-up, sent again unless the
  // stream has them.
  std::vector<std::string> OutboxAtStart;
  // Entries that could not be read, one note each, for the operator.
  std::vector<std::string> Notes;
  std::size_t NotesKept = 0;  // how many of them the notes file has
};

}  // namespace zvk
