#pragma once
// The station's log as the events of the stream make it: each QSO by its
// identity, in the order it was first logged (an undeleted QSO moves to the
// end), its newest version, whether it is deleted, and every version it had,
// so that a copy of any of them in a position's own file is known for it.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "zvklog/model/qso.h"
#include "zvklog/net/net_event.h"

namespace zvk {

struct StationQso {
  Qso qso;
  bool deleted = false;
  std::vector<Qso> versions;
};

struct StationLog {
  std::vector<StationQso> qsos;
  std::map<std::string, std::size_t> index;  // QSO identity -> qsos
  std::set<std::string> applied;             // event identities
};

// Applies an event once; false when it was applied before. A change of a
// QSO the log does not know is taken as the QSO itself (its add may have
// been lost), but a delete of one is nothing.
bool ApplyToStationLog(StationLog& log, const NetEvent& event);

// The QSOs not deleted, in the log's order.
std::vector<Qso> LiveQsos(const StationLog& log);

// The station's QSOs, then those of the own file that the station log has
// in no version (a QSO logged here whose event never left): `orphans`
// receives those. Each QSO of the file stands for one of the station log.
std::vector<Qso> MergeOwnLog(const StationLog& log, const std::vector<Qso>& own, std::vector<Qso>& orphans);

}  // namespace zvk
