#pragma once
// Runs the operating screen the way start-up leaves it, with the fields,
// index and log a case needs, and records how each QSO cycle ended.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "support/harness.h"
#include "support/operating_start.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/bands.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

// A worked-calls index entry: call key, one flag per band/mode column, the
// station-list mark and the member number.
inline std::string IndexEntry(std::string_view call, std::vector<int> worked_columns = {},
                              std::string_view member = "") {
  std::string entry = NewWorkedEntry(call, member, /*from_station_list=*/true);
  for (int column : worked_columns) entry[WorkedFlagAt(column) - 1] = '1';
  return entry;
}

inline void AddTestQso(RunState& st, std::string_view call, int band = 4, int mode = kCw,
                       std::string_view time = "1234", std::string_view sent = "001",
                       std::string_view received = "005") {
  AddQsoRecord(st, {.date = "2003-04-26", .band = band, .mode = mode, .hour = Copy(time, 1, 2),
                    .minute = Copy(time, 3, 2), .call = Field(call, 11), .sent = Field(sent, 8),
                    .received = Field(received, 8), .score = QsoScore{" 5", "    "}});
}

struct OperatingRun {
  std::vector<int> end_codes;  // EndCode after each finished cycle
  RunResult result;
};

// Draws the operating screen and runs QSO cycles until the script runs out,
// on the harness's platform or on one of the test's own.
inline OperatingRun RunOperating(Harness& h, platform::Platform& platform,
                                 const std::function<void(RunState&)>& setup = {}) {
  OperatingRun run;
  run.result = h.Run(platform, [&](RunState& st) {
    StartOperating(st, setup);
    for (;;) {
      RunQsoCycle(st);
      run.end_codes.push_back(st.operating.EndCode);
    }
  });
  return run;
}

inline OperatingRun RunOperating(Harness& h, const std::function<void(RunState&)>& setup = {}) {
  return RunOperating(h, h.fake.platform, setup);
}

inline bool Logged(const OperatingRun& run) {
  for (int code : run.end_codes)
    if (code == kQsoLog) return true;
  return false;
}

}  // namespace zvk::testing
