#pragma once
// Rebuilding the log file and the score from the in-memory log after a
// logged QSO was changed, removed or brought back.
#include <optional>

#include "zvklog/log/log_rebuild.h"
#include "zvklog/model/qso.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// Scores every QSO of memory again in log order from an empty score (the
// station list's index entries kept) and writes the log anew with a fresh
// header, through the durable replacement of every rebuild: the old log
// becomes the backup. Each record gets its new score; the rest of it stays.
// LastLoggedCall and LastLoggedSent become those of the newest QSO, which
// is returned; with an empty log they keep their values and nothing is
// returned. The count of QSOs written runs in the recent-QSO window. Only
// for a log that memory holds whole.
std::optional<Qso> RewriteLog(RunState& st, const RebuildObserver& observe = {});

// Whether the log-editing commands may change the log: memory must hold
// every QSO of the file. Otherwise a message in the status area says why
// not, and the caller does nothing.
bool LogCanBeChanged(RunState& st);

}  // namespace zvk
