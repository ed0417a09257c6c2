#pragma once
// The in-memory log: one QSO per record, oldest first.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "zvklog/model/qso.h"

namespace zvk {

struct RunState;

struct QsoLog {
  std::vector<Qso> Qsos;  // record n is Qsos[n - 1]
  // The QSO Delete QSO removed last, without its score.
  std::optional<Qso> UndeleteBuffer;
  // QSOs logged while the log was full: in the log file but not here.
  std::size_t QsosNotHeld = 0;

  std::size_t Count() const { return Qsos.size(); }
  const Qso& At(std::size_t n) const { return Qsos[n - 1]; }
  // Record n as its fixed-column text.
  std::string Record(std::size_t n) const { return RecordText(At(n)); }
  // Whether memory holds every QSO of the log file.
  bool HoldsWholeLog() const { return QsosNotHeld == 0; }
};

// Appends the QSO, or notes that the log file holds one more than memory
// when the log is full or the memory for one more record is not there.
void AddQsoRecord(RunState& st, const Qso& q);
// Record n becomes the QSO, without its score until the log is scored again.
void ReplaceQsoRecord(RunState& st, std::size_t n, const Qso& q);
void RemoveQsoRecord(RunState& st, std::size_t n);
// The newest QSO goes to the undelete buffer without its score.
void RemoveLastQso(RunState& st);
// Appends the undelete buffer's QSO when there is one and room and memory
// for it; the buffer is empty afterwards in every case.
bool RestoreLastQso(RunState& st);
void SetRecordScore(RunState& st, std::size_t n, const QsoScore& score);
std::string FormatQsoListLine(const RunState& st, std::size_t n);

}  // namespace zvk
