#pragma once
// The welcome banner, the first thing drawn at start-up: the setup dialogs
// run over it.
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

// Where the logs of the contest are to be sent, shown after "Logs to: ".
inline constexpr std::string_view kLogsToAddress = "zvklogs@example.org";
// The one-line text on row 25 of the banner.
inline constexpr std::string_view kBannerFooter = "zvklog contest logger";

void ShowWelcomeBanner(RunState& st);

}  // namespace zvk
