#pragma once
// The Cabrillo log file: storing each QSO and reading an existing log back.
#include "zvklog/station.h"

namespace zvk {

// Normalises, scores and stores the logged QSO: log file and in-memory log.
void StoreQso(Station& st);
// Reads the QSOs of the backup log into memory and into the new log, scoring each.
void ReadBackLog(Station& st);

}  // namespace zvk
