#include "zvklog/model/station_files.h"

#include <cerrno>

#include "common/exits.h"
#include "common/folder_names.h"
#include "common/text.h"
#include "zvklog/model/config.h"
#include "zvklog/model/run_state.h"
#include "zvklog/model/training_history.h"
#include "zvklog/model/training_settings.h"

namespace zvk {
namespace {

// A base name made of a call's characters, "/" having become "-".
bool IsStationFileName(std::string_view base) {
  if (base.empty()) return false;
  for (char c : base)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// The name as a report can show it: control characters as "?".
std::string PrintableName(std::string name) {
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return name;
}

}  // namespace

std::string LogBaseName(std::string_view own_call) {
  std::string base = Cut(own_call, 8);
  for (auto& c : base)
    if (c == '/') c = '-';
  return base;
}

std::string LogBaseName(const RunState& st) { return LogBaseName(st.settings.OwnCall); }

std::filesystem::path FolderFile(const RunState& st, std::string_view name) {
  const auto& folder = st.ui.platform.folder;
  return folder / FindNameInAnyCase(folder, name).name;
}

std::filesystem::path StationFile(const RunState& st, std::string_view extension) {
  std::string name = LogBaseName(st) + std::string(extension);
  // The own call is checked where it is typed or read; a name made of
  // anything but a call's characters would be another file, or none.
  if (!IsStationFileName(LogBaseName(st))) ThrowIoError("use", PrintableName(name), EINVAL);
  return FolderFile(st, name);
}

std::vector<std::string> StationFileNames(const RunState& st) {
  const std::string base = LogBaseName(st);
  std::vector<std::string> names{std::string(kConfigFileName), "Texts.lst", "DXCC.lst", "Stns.lst",
                                 std::string(kTrainingSettingsFileName)};
  for (const char* extension : {".LOG", ".BAK", ".SUM", ".NOT", ".ubn"}) names.push_back(base + extension);
  names.push_back(base + std::string(kTrainingHistorySuffix));
  names.push_back(base + std::string(kSkippedLinesExtension));
  return names;
}

}  // namespace zvk
