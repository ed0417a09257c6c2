// The report of any bytes as a log, its notes and its training history:
// the page is written, every QSO line is scored once, the points add up to
// the total, and no byte of the files becomes markup or leaves the page
// other than UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "common/text_file.h"
#include "support/temp_folder.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/scoring_state.h"
#include "report/command_line.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Random bytes seldom form a QSO line or a run: each input line is also
// laid over a real one at an offset taken from its first byte.
std::string Overlaid(std::string_view input, const std::string& real) {
  std::string out;
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view piece = input.substr(start, end - start);
    std::string line = real;
    if (!piece.empty()) {
      const std::size_t at = static_cast<unsigned char>(piece[0]) % real.size();
      line.replace(at, std::min(piece.size() - 1, line.size() - at), piece.substr(1));
    }
    out += line + "\r\n";
    start = end + 1;
  }
  return out + std::string(input);
}

// ASCII passed over byte by byte: the page is mostly that.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const auto c = zvk::DecodeUtf8Char(text.substr(i));
    if (c.kind != zvk::Utf8Char::Kind::Character) return false;
    i += c.length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  static const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Three parts, split at the first two bytes 0xFF: the log, the notes, the history.
  const auto first = std::min(input.find('\xff'), input.size());
  const auto second = std::min(input.find('\xff', std::min(first + 1, input.size())), input.size());
  const std::string log = Overlaid(input.substr(0, first),
      "QSO: 14000 CW 2026-12-30 1234 RA3ABC       599 001      Q2ABC        599 ZVK-123   10  123 ");
  folder.Write("RA3ABC.LOG", "CALLSIGN: RA3ABC\r\n" + log);
  folder.Write("RA3ABC.NOT", Overlaid(input.substr(std::min(first + 1, input.size()), second - std::min(first + 1, second)),
                                      "12:34 Q2ABC      a note"));
  folder.Write("RA3ABC.TRN", Overlaid(input.substr(std::min(second + 1, input.size())),
                                      "2026-12-31 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3 best10=9"));

  const auto sources = report::ReadSources(folder / "RA3ABC.LOG");
  std::size_t qso_lines = 0;
  for (const auto& line : SplitTextLines("CALLSIGN: RA3ABC\r\n" + log, kLogReadLineMax)) qso_lines += IsQsoLine(line);
  Check(sources.log.qsos.size() == qso_lines);
  long points = 0;
  for (const auto& q : sources.log.qsos) points += q.points;
  Check(points == sources.log.counters.At(kTotalRow, kPoints));
  for (const auto& run : sources.training->runs) Check(run.minutes > 0);

  const std::string page = report::RenderReportPage(sources);
  Check(IsUtf8(page));
  for (std::string_view markup : {"<script", "<img", "<iframe", "<link", "<object", "<a "})
    Check(page.find(markup) == std::string::npos);
  Check(page.ends_with("</body></html>\n"));
  return 0;
}
