#include "zvklog/net/net_outbox.h"

#include <algorithm>
#include <charconv>

#include "common/text_file.h"
#include "zvklog/model/station_files.h"
#include "zvklog/net/net_event.h"

namespace zvk {
namespace {

constexpr std::string_view kExtension = ".NET";
constexpr std::string_view kNextPrefix = "next ";
constexpr std::size_t kLineMax = 512;

}  // namespace

void LoadOutbox(RunState& st) {
  auto& net = st.net;
  const std::optional<std::vector<std::string>> lines = ReadTextLines(StationFile(st, kExtension), kLineMax);
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    if (line.starts_with(kNextPrefix)) {
      std::uint32_t next = 0;
      const char* first = line.data() + kNextPrefix.size();
      const auto [end, error] = std::from_chars(first, line.data() + line.size(), next);
      if (error == std::errc() && end == line.data() + line.size()) net.NextSeq = std::max(net.NextSeq, next);
      continue;
    }
    const std::optional<NetEvent> event = ParseNetEvent(line);
    if (!event) {
      net.Notes.push_back("outbox line: " + line);
      continue;
    }
    if (event->position == net.Position) net.NextSeq = std::max(net.NextSeq, event->seq + 1);
    net.OutboxAtStart.push_back(line);
  }
}

void AppendToOutbox(RunState& st, const std::string& event_text) {
  AppendLinesDurably(StationFile(st, kExtension), {event_text});
}

void CutOutbox(RunState& st, const std::vector<std::string>& still_to_go) {
  std::vector<std::string> lines{std::string(kNextPrefix) + std::to_string(st.net.NextSeq)};
  lines.insert(lines.end(), still_to_go.begin(), still_to_go.end());
  ReplaceFileDurably(StationFile(st, kExtension), lines);
}

}  // namespace zvk
