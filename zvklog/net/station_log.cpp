/*
 * Builds the station's log by applying events one at a time, then matches a position's own log
 * against it. The index must follow each move within the list of QSOs, since both steps find a QSO
 * through it. Deleted QSOs stay in the list, marked, so that own copies of them are still
 * recognised.
 */
#include "zvklog/net/station_log.h"

#include <deque>
#include <unordered_map>

#include "common/text.h"

namespace zvk {
namespace {

// The fields SameLoggedFields compares, as one text.
std::string LoggedFieldsKey(const Qso& q) {
  // Must cover the same fields as SameLoggedFields, with the same trimming.
  return q.date + std::to_string(q.band) + std::to_string(q.mode) + q.hour + q.minute + "|" + TrimBlanks(q.call) +
         "|" + TrimBlanks(q.sent) + "|" + TrimBlanks(q.received);
}

}  // namespace

bool ApplyToStationLog(StationLog& log, const NetEvent& event) {
  // The identity is recorded first, so even an event that changes nothing counts as applied, and
  // true means only that it was new.
  if (!log.applied.insert(EventIdentity(event)).second) return false;
  const auto known = log.index.find(event.qso.id);
  if (known == log.index.end()) {
    if (event.kind == NetEventKind::Delete) return true;
    log.index[event.qso.id] = log.qsos.size();
    log.qsos.push_back({event.qso, false, {event.qso}});
    return true;
  }
  StationQso& station = log.qsos[known->second];
  switch (event.kind) {
    case NetEventKind::Add: break;  // a second add of one QSO changes nothing
    case NetEventKind::Edit:
      station.qso = event.qso;
      station.versions.push_back(event.qso);
      break;
    case NetEventKind::Delete: station.deleted = true; break;
    case NetEventKind::Undelete: {
      // Copied before the erase, which would leave the reference pointing at another QSO or past
      // the end.
      StationQso moved = station;
      moved.deleted = false;
      moved.qso = event.qso;
      moved.versions.push_back(event.qso);
      log.qsos.erase(log.qsos.begin() + static_cast<std::ptrdiff_t>(known->second));
      log.qsos.push_back(std::move(moved));
      // The erase shifts the places behind it: undeleting a in a, b, c gives b, c, a, so the index
      // is renumbered.
      for (std::size_t i = 0; i < log.qsos.size(); ++i) log.index[log.qsos[i].qso.id] = i;
      break;
    }
  }
  return true;
}

std::vector<Qso> LiveQsos(const StationLog& log) {
  std::vector<Qso> live;
  for (const StationQso& station : log.qsos)
    if (!station.deleted) live.push_back(station.qso);
  return live;
}

std::vector<Qso> MergeOwnLog(const StationLog& log, const std::vector<Qso>& own, std::vector<Qso>& orphans) {
  std::vector<bool> matched(log.qsos.size(), false);
  // Each version's fields, to the QSOs that had them, in the log's order.
  std::unordered_map<std::string, std::deque<std::size_t>> by_fields;
  for (std::size_t i = 0; i < log.qsos.size(); ++i)
    for (const Qso& version : log.qsos[i].versions) by_fields[LoggedFieldsKey(version)].push_back(i);
  for (const Qso& q : own) {
    bool found = false;
    if (!q.id.empty()) {
      const auto known = log.index.find(q.id);
      // A station QSO is matched once. A second own QSO with the same id goes on to the match by
      // fields.
      found = known != log.index.end() && !matched[known->second];
      if (found) matched[known->second] = true;
    }
    if (!found) {
      std::deque<std::size_t>& candidates = by_fields[LoggedFieldsKey(q)];
      while (!candidates.empty() && matched[candidates.front()]) candidates.pop_front();
      // With two equal own QSOs and one such station QSO, the first takes it and the second
      // becomes an orphan.
      found = !candidates.empty();
      if (found) matched[candidates.front()] = true;
    }
    if (!found) orphans.push_back(q);
  }
  std::vector<Qso> merged = LiveQsos(log);
  // Orphans go last, and the caller finds the first of them by subtracting their count; the vector
  // passed in should start empty.
  merged.insert(merged.end(), orphans.begin(), orphans.end());
  return merged;
}

}  // namespace zvk
