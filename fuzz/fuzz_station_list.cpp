// Any bytes as Stns.lst: the index gets at most 5000 entries of its
// length, sorted, each with the station-list mark; stations drawn from
// it (by index and by a typed call) keep their texts within their maxima and
// every reply within 18 characters.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text_file.h"
#include "platform/fake/fake_platform.h"
#include "zvklog/model/run_state.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::fake::FakePlatform fake("/nonexistent", {2003, 4, 26, 12, 0, 0, 0});
  fake.random = platform::fake::SeededRandom(size + 1);
  RunState st(fake.platform);
  st.settings.OwnCall = "Q1OWN";
  const auto lines = SplitTextLines(text, kStationListLineMax);
  AddStationList(st, lines);
  const auto& entries = st.scoring.Index.Entries;
  if (entries.size() > kStationListCapacity || entries.size() > lines.size()) std::abort();
  if (!std::is_sorted(entries.begin(), entries.end())) std::abort();
  for (const auto& e : entries)
    if (e.size() != kWorkedEntryLength || e[kStationListMarkAt - 1] != '*') std::abort();
  // A station drawn from the list, and one for each line typed as a call.
  for (std::size_t i = 0; i <= std::min<std::size_t>(lines.size(), 50); ++i) {
    st.entry.CallField = i == 0 ? "" : lines[i - 1].substr(0, kCallFieldMax);
    st.operating.Qso.Simulated = {};
    PickStation(st);
    const SimulatedStation& sim = st.operating.Qso.Simulated;
    if (sim.StationCall.size() > 11 || sim.TrueExchange.size() > 8 || sim.SentExchange.size() > 10 ||
        sim.StationSpeed < 1 || sim.StationSpeed > 25 || sim.Tone < 400 || sim.Tone > 699)
      std::abort();
    for (int cue = 0; cue <= 8; ++cue)
      for (int b = 0; b < 16; ++b)
        if (ComposeReply(st, cue, b).text.size() > kReplyMax) std::abort();
  }
  return 0;
}
