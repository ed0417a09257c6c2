#pragma once
// The configuration file ZVK-TEST.ini: the settings kept from one run to the
// next (own call, band, modes, keying port, category, sent number, cut
// characters, speed, PTT delay and timing calibration).
#include <string>
#include <string_view>
#include <vector>

#include "zvklog/model/settings.h"
#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr std::string_view kConfigFileName = "ZVK-TEST.ini";
// A line of the file is read as at most this many characters.
inline constexpr std::size_t kConfigLineMax = 62;
// Lines past the fourth are never used, so never read.
inline constexpr std::size_t kConfigLines = 4;

// Fills the settings from the file's acceptable values and counts the setup
// values taken (own call, logging mode, keying port, category) in
// st.startup.LoadedValueCount. A missing or unreadable file changes nothing.
void LoadConfig(RunState& st);

// Replaces the file with the current settings; a failure is a fatal IoError.
void SaveConfig(RunState& st);

// The reader and the writer on lines alone. ApplyConfigLines returns how many
// setup values it took.
int ApplyConfigLines(const std::vector<std::string>& lines, ContestSettings& settings);
std::vector<std::string> ConfigLines(const ContestSettings& settings);

}  // namespace zvk
