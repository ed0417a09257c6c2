#pragma once
// A RunState on the fake platform over a temporary folder, for the scoring tests.
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

struct StationOnFake {
  TempFolder folder;
  platform::fake::FakePlatform fake{folder.path()};
  RunState st{fake.platform};

  // The country list as if DXCC.lst held these lines.
  void UseDxccLines(const std::vector<std::string>& lines) { st.scoring.DxccList = BuildDxccList(lines); }
};

}  // namespace zvk::testing
