#pragma once
// The Cabrillo log file: storing each QSO and reading an existing log back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/station.h"

namespace zvk {

// The base name of the station's files, from the own call.
std::string LogBaseName(const Station& st);
// A station file in the station folder: the base name and the extension (".LOG").
std::filesystem::path StationFile(const Station& st, std::string_view extension);

// Brings SentNumber to member or serial form and sets IsMember,
// MemberNumber and (for a serial) SerialCounter to match.
void NormaliseSent(Station& st);

// Normalises, scores and stores the logged QSO of the working fields: the
// line is on disk (appended and synced) before this returns, then the
// record is added to the in-memory log. A failed write ends the program
// with an IoError and leaves the log as it was before.
void StoreQso(Station& st);

// Stores the QSO of one line read back: scored as not live, its line
// written to the new log.
void StoreReadBackQso(Station& st, TextFileWriter& new_log);

// Takes the QSO lines among the lines of the old log into memory and into
// the new log, scoring each again, and restores the band, mode, time, call
// and sent number of the last one. Other lines are skipped; keys pressed
// meanwhile are thrown away.
void ReadBackLog(Station& st, const std::vector<std::string>& old_log, TextFileWriter& new_log);

}  // namespace zvk
