/*
 * Changes the in-memory log and keeps the memory account in step with it: an appended record takes
 * kQsoRecordBytes and a removed one returns them. Records are numbered from 1, and a number
 * outside the log changes nothing. The undelete buffer holds one QSO, so removing the last QSO
 * twice keeps only the second.
 */
#include "zvklog/model/qso_log.h"

#include "zvklog/model/memory_account.h"
#include "zvklog/model/run_state.h"

namespace zvk {
namespace {

bool ValidRecordNumber(const QsoLog& log, std::size_t n) { return n >= 1 && n <= log.Count(); }

Qso WithoutScore(Qso q) {
  q.score.reset();
  return q;
}

}  // namespace

void AddQsoRecord(RunState& st, const Qso& q) {
  QsoLog& log = st.log;
  // The capacity is tested first, so a full log takes no memory for a record it will not hold.
  if (log.Count() >= st.startup.QsoCapacity || !TakeMemory(st, kQsoRecordBytes)) {
    ++log.QsosNotHeld;
    return;
  }
  log.Qsos.push_back(q);
}

void ReplaceQsoRecord(RunState& st, std::size_t n, const Qso& q) {
  if (!ValidRecordNumber(st.log, n)) return;
  Qso& record = st.log.Qsos[n - 1];
  // Copied before the assignment below overwrites record.id.
  const std::string id = q.id.empty() ? record.id : q.id;  // an edit keeps the QSO's identity
  record = WithoutScore(q);
  record.id = id;
}

void RemoveQsoRecord(RunState& st, std::size_t n) {
  if (!ValidRecordNumber(st.log, n)) return;
  st.log.Qsos.erase(st.log.Qsos.begin() + static_cast<std::ptrdiff_t>(n - 1));
  ReturnMemory(st, kQsoRecordBytes);
}

void RemoveLastQso(RunState& st) {
  if (st.log.Count() == 0) return;
  st.log.UndeleteBuffer = WithoutScore(st.log.Qsos.back());
  st.log.Qsos.pop_back();
  ReturnMemory(st, kQsoRecordBytes);
}

bool RestoreLastQso(RunState& st) {
  QsoLog& log = st.log;
  // TakeMemory comes last because it has an effect: it runs only when there is a QSO to restore
  // and room for it.
  bool restored = log.UndeleteBuffer && log.Count() < st.startup.QsoCapacity &&
                  TakeMemory(st, kQsoRecordBytes);
  if (restored) log.Qsos.push_back(*log.UndeleteBuffer);
  log.UndeleteBuffer.reset();
  return restored;
}

void SetRecordScore(RunState& st, std::size_t n, const QsoScore& score) {
  if (!ValidRecordNumber(st.log, n)) return;
  st.log.Qsos[n - 1].score = score;
}

std::string FormatQsoListLine(const RunState& st, std::size_t n) {
  if (!ValidRecordNumber(st.log, n)) return {};
  return QsoListLine(st.log.At(n));
}

}  // namespace zvk
