#pragma once
// The title screen and the choice of the log: the file name entry, the
// search for the log in the station folder, the picker and the overwrite
// question.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cabadif/cabadif.h"

namespace zvk::cabadif {

// Longest file name that can be typed.
inline constexpr std::size_t kMaxTypedName = 12;
inline constexpr std::size_t kMaxBaseName = 8;
// At most this many files are offered to pick from.
inline constexpr std::size_t kMaxPicked = 8;

// Shows the title, asks for the log and, when its ADIF file exists, whether
// to write over it. Sets c.file or ends the program.
void AskForLog(Converter& c);

// The file name line editor; returns the typed name (never empty).
std::string EditFileName(Converter& c);

// File names of the folder are compared without regard to case: the names
// of the regular files named exactly `name` (the one spelled so first, then
// the others in ascending order).
std::vector<std::string> FilesNamed(const std::filesystem::path& folder, std::string_view name);
// The Cabrillo logs among the regular files named base_name with any
// extension (or none): those with a Cabrillo header or QSO line within
// their first 100 lines, so that the summary, notes and ADIF files of the
// station are not offered. The log itself (".LOG") comes first, then the
// others (its ".BAK") in ascending order.
std::vector<std::string> LogsWithBaseName(const std::filesystem::path& folder,
                                          std::string_view base_name);

// Lets the operator pick one of the names (at most kMaxPicked); returns it.
std::string PickFile(Converter& c, const std::vector<std::string>& names);

}  // namespace zvk::cabadif
