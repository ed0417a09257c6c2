#pragma once
// The names of the station's files in the station folder: the log and its
// companions named after the own call, and the shared lists, each found in
// whatever case its name has there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

struct RunState;

// The base name of a station's files: the first 8 characters of the own
// call with every "/" turned into "-" (Q1OWN/P gives Q1OWN-P).
std::string LogBaseName(std::string_view own_call);
// The base name of the station's files, from the own call.
std::string LogBaseName(const RunState& st);
// A station file in the station folder: the base name and the extension
// (".LOG"), found in whatever case its name has (FolderFile).
std::filesystem::path StationFile(const RunState& st, std::string_view extension);
// A file of the station folder by its name, in whatever case the name has
// there when exactly one such file exists; else under the name as given.
std::filesystem::path FolderFile(const RunState& st, std::string_view name);

// The names of all files of the station folder that zvklog reads or
// writes, as it names the files it creates.
std::vector<std::string> StationFileNames(const RunState& st);

// The lock file of the station folder where the kernel cannot lock it.
inline constexpr std::string_view kLockFileName = "zvklog.lock";

// The lines the read-back skipped: base name and this extension.
inline constexpr std::string_view kSkippedLinesExtension = ".SKP";

}  // namespace zvk
