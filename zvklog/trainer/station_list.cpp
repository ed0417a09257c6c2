/*
 * Fills the worked-calls index from a text file; DrawStation later picks stations from those
 * entries. Loading has the lines cut into fixed columns, appended and then sorted once, and drains
 * pending keys whether or not the file could be read.
 */
#include "zvklog/trainer/station_list.h"

#include <algorithm>

#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/model/station_files.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {

std::string StationListEntry(std::string_view line) {
  // Padding to 14 columns keeps the second substr below in range: "R1AB" gives a ten-column call
  // and four blanks for the number.
  const std::string columns = Field(Cut(line, kStationListLineMax), kStationListLineMax);
  return NewWorkedEntry(std::string_view(columns).substr(0, kStationListCallLength),
                        std::string_view(columns).substr(kStationListCallLength), /*from_station_list=*/true);
}

void AddStationList(RunState& st, const std::vector<std::string>& lines) {
  auto& entries = st.scoring.Index.Entries;
  std::size_t added = 0;
  for (const auto& line : lines) {
    // The count covers the lines of this run only, not entries already in the index.
    if (added >= kStationListCapacity || !CanRecordCall(st)) continue;
    entries.push_back(StationListEntry(line));
    ++added;
  }
  // Older entries are sorted in with the new ones, so positions taken earlier no longer hold.
  std::sort(entries.begin(), entries.end());
}

void LoadStationList(RunState& st) {
  // Lines past the list's share of the index would be dropped: they are not read.
  auto lines = ReadTextLines(FolderFile(st, "Stns.lst"), kStationListLineMax, kStationListCapacity);
  if (lines) {
    auto& s = st.screen();
    screen::ClearRegion(s, setup_layout::kStationListMessage);
    s.Write("Reading stations data...");
    ui::Present(st.ui);
    AddStationList(st, *lines);
    screen::ClearRegion(s, setup_layout::kStationListMessage.In(setup_layout::kBanner.background,
                                                                 setup_layout::kBanner.text));
  }
  while (ui::KeyPressed(st.ui)) ui::ReadKey(st.ui);
}

}  // namespace zvk
