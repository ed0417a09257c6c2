// The country list reader and the call analysis on arbitrary bytes: the
// input is read as DXCC.lst, and each of its lines is also analysed as the
// other station's call and as the own call.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text_file.h"
#include "platform/fake/fake_platform.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/model/run_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  zvk::platform::fake::FakePlatform fake("/nonexistent");
  zvk::RunState st(fake.platform);
  auto lines = zvk::SplitTextLines(text, zvk::kDxccEntryMax);
  st.scoring.DxccList = zvk::BuildDxccList(lines);
  if (st.scoring.DxccList.size() > zvk::kMaxDxccEntries) __builtin_trap();
  for (const auto& entry : st.scoring.DxccList)
    if (entry.size() > zvk::kDxccEntryMax) __builtin_trap();
  for (const auto& line : lines) {
    zvk::AnalyseCall(st, line);
    st.settings.OwnCall = line;
    zvk::AnalyseOwnCall(st);
    zvk::LookupPrefix(st, line, 0);
  }
  zvk::AnalyseCall(st, text);
  return 0;
}
