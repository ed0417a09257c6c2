/*
 * Keeps the logged QSOs in memory as texts with fixed columns and shows the newest of them. A
 * record is joined from its parts and later read by column number, so a width changed in one place
 * must change in the other. Adding takes kQsoRecordBytes from the memory account and removing
 * gives them back. RemoveLastQso fills the undelete buffer that RestoreLastQso puts back.
 */
#include "zvklog/log/qso_log.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/operating_layout.h"
#include "zvklog/scoring/bands.h"
#include "zvklog/startup/memory_account.h"
#include "zvklog/station.h"

namespace zvk {
namespace {

namespace layout = operating_layout;

bool ValidRecordNumber(const QsoLog& log, std::size_t n) { return n >= 1 && n <= log.Count(); }

}  // namespace

void AddQsoRecord(Station& st, std::string_view date, int band, int mode, std::string_view time,
                  std::string_view call, std::string_view sent, std::string_view received,
                  std::string_view points, std::string_view mult) {
  QsoLog& log = st.log;
  // The capacity is checked first, so a full log takes no memory. Either refusal leaves the log as
  // it was.
  if (log.Count() >= st.startup.QsoCapacity || !TakeMemory(st, kQsoRecordBytes)) return;
  std::string band_name = (band >= 1 && band <= kBandCount) ? kBandTableName[band] : "   ";
  std::string mode_text = (mode == kCw || mode == kSsb) ? kModeText[mode] : "  ";
  std::string record;
  record.reserve(kRecordLength);
  // The parts are joined unpadded, so the caller must pass full widths: date 10, time 4, call 11,
  // both exchanges 8, points 2, mult 4. A call one character short would shift the columns after
  // it.
  record.append(date).append(band_name).append(mode_text).append(time).append(call);
  record.append(sent).append(received).append(points).append(mult);
  log.Records.push_back(Cut(record, kRecordLength));
}

void ReplaceQsoRecord(Station& st, std::size_t n, std::string_view text) {
  if (!ValidRecordNumber(st.log, n)) return;
  st.log.Records[n - 1] = Cut(text, kRecordLength);
}

void RemoveQsoRecord(Station& st, std::size_t n) {
  if (!ValidRecordNumber(st.log, n)) return;
  st.log.Records.erase(st.log.Records.begin() + static_cast<std::ptrdiff_t>(n - 1));
  ReturnMemory(st, kQsoRecordBytes);
}

void RemoveLastQso(Station& st) {
  if (st.log.Count() == 0) return;
  st.log.UndeleteBuffer = Cut(st.log.Records.back(), kUnscoredRecordLength);
  st.log.Records.pop_back();
  ReturnMemory(st, kQsoRecordBytes);
}

bool RestoreLastQso(Station& st) {
  QsoLog& log = st.log;
  bool restored = !log.UndeleteBuffer.empty() && log.Count() < st.startup.QsoCapacity &&
                  TakeMemory(st, kQsoRecordBytes);
  if (restored) log.Records.push_back(log.UndeleteBuffer);
  // Cleared after a refusal too, so a deleted QSO gets one try at coming back.
  log.UndeleteBuffer.clear();
  return restored;
}

void SetRecordScore(Station& st, std::size_t n, std::string_view points, std::string_view mult) {
  if (!ValidRecordNumber(st.log, n)) return;
  std::string& record = st.log.Records[n - 1];
  record = Cut(Cut(record, kUnscoredRecordLength) + std::string(points) + std::string(mult),
               kRecordLength);
}

std::string FormatQsoListLine(const Station& st, std::size_t n) {
  if (!ValidRecordNumber(st.log, n)) return {};
  const std::string& r = st.log.Record(n);
  std::string line;
  line.reserve(54);
  line += Copy(r, 11, 3) + " ";
  line += Copy(r, 14, 2) + " ";
  line += Copy(r, 16, 2) + ":" + Copy(r, 18, 2) + "    ";
  line += Copy(r, 20, 11) + " ";
  line += Copy(r, 31, 8) + " ";
  line += Copy(r, 39, 8) + "  ";
  line += Copy(r, 47, 2) + " ";
  line += Copy(r, 49, 4);
  return line;
}

void ShowRecentQsos(Station& st) {
  auto& s = st.screen();
  screen::ClearRegion(s, layout::kRecentQsos);
  std::size_t count = st.log.Count();
  std::size_t first = 1;
  if (count < 7) {
    // Blank lines push a short list down: with 3 QSOs, 4 go first. From 7 on, the last 7 show,
    // such as 14 to 20 of 20.
    for (std::size_t i = count; i < 7; ++i) s.NewLine();
  } else {
    first = count - 6;
  }
  for (std::size_t n = first; n <= count; ++n) {
    s.Write(FormatQsoListLine(st, n));
    if (n < count) s.NewLine();
  }
}

}  // namespace zvk
