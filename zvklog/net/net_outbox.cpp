/*
 * Keeps a position's own events in a text file so that they outlast a restart. The file mixes
 * three kinds of line: "next N" for the sequence, "held N" for a serial number, and event texts as
 * FormatNetEvent writes them. New lines are only appended while running; LoadOutbox reads them
 * back, and CutOutbox later rewrites the file with what is still needed.
 */
#include "zvklog/net/net_outbox.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/text_file.h"
#include "zvklog/model/station_files.h"
#include "zvklog/net/net_event.h"

namespace zvk {
namespace {

constexpr std::string_view kExtension = ".NET";
constexpr std::string_view kNextPrefix = "next ";
constexpr std::string_view kHeldPrefix = "held ";
constexpr std::size_t kLineMax = 512;

// The number after a prefix; none when the rest is not all digits.
std::optional<std::uint32_t> NumberAfter(std::string_view line, std::string_view prefix) {
  if (!line.starts_with(prefix)) return std::nullopt;
  std::uint32_t number = 0;
  const char* end = line.data() + line.size();
  const auto [last, error] = std::from_chars(line.data() + prefix.size(), end, number);
  if (error != std::errc() || last != end) return std::nullopt;
  return number;
}

}  // namespace

void LoadOutbox(RunState& st) {
  auto& net = st.net;
  const std::optional<std::vector<std::string>> lines = ReadTextLines(StationFile(st, kExtension), kLineMax);
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    if (const std::optional<std::uint32_t> next = NumberAfter(line, kNextPrefix)) {
      // Only ever raised: after "next 18" and an own event with sequence 18, the next one is 19. A
      // lower number would reuse an identity, and the event would be taken as already applied.
      net.NextSeq = std::max(net.NextSeq, *next);
      continue;
    }
    if (const std::optional<std::uint32_t> held = NumberAfter(line, kHeldPrefix)) {
      // Each held line replaces the one before it, so the newest number counts, at most 9999.
      net.SerialHeldAtStart = static_cast<int>(std::min<std::uint32_t>(*held, 9999));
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

void NoteHeldSerial(RunState& st, int serial) {
  AppendLinesDurably(StationFile(st, kExtension), {std::string(kHeldPrefix) + std::to_string(serial)});
}

void CutOutbox(RunState& st, const std::vector<std::string>& still_to_go) {
  // The sequence has to be written out here, because the events dropped by the cut no longer show
  // how far it had come.
  std::vector<std::string> lines{std::string(kNextPrefix) + std::to_string(st.net.NextSeq)};
  if (st.net.SerialHeldAtStart > 0) lines.push_back(std::string(kHeldPrefix) + std::to_string(st.net.SerialHeldAtStart));
  lines.insert(lines.end(), still_to_go.begin(), still_to_go.end());
  ReplaceFileDurably(StationFile(st, kExtension), lines);
}

}  // namespace zvk
