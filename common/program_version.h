#pragma once
// The version the programs report for --version.
#include <string_view>

namespace zvk {

inline constexpr std::string_view kProgramVersion = "1.0";

}  // namespace zvk
