/*
 * Lays out the scoring counters as a fixed-width text table and appends it to a file.
 * ScoreTableLines builds the lines without writing anything, and AppendScoreTable hands them on.
 * The totals are read from the counters' own total row, not summed from the bands.
 */
#include "zvklog/log/score_table.h"

#include <cstdint>

#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

// A number right-aligned in a field; a longer number is written in full.
std::string Number(std::int64_t n, std::size_t width) { return PadLeft(std::to_string(n), width); }

const std::string kTableRule(34, '-');

}  // namespace

std::vector<std::string> ScoreTableLines(const RunState& st, bool with_trailer) {
  const auto& counters = st.scoring.Counters;
  std::vector<std::string> lines;
  if (with_trailer) lines.push_back("END-OF-LOG:");
  lines.insert(lines.end(), {"", "SCORE TABLE:", kTableRule, "Band         QSOs:   Points  Mults",
                             "           CW   SSB", kTableRule});
  // The widths keep the figures under the heading: the 3-character name plus 10 ends CW at column
  // 13, and 6 more end SSB at 19.
  for (int band = 1; band <= kBandCount; ++band)
    lines.push_back(kBandTableName[static_cast<std::size_t>(band)] +
                    Number(counters.At(band, kCwQsos), 10) +
                    Number(counters.At(band, kSsbQsos), 6) + Number(counters.At(band, kPoints), 7) +
                    Number(counters.At(band, kMults), 7));
  const std::int64_t cw = counters.At(kTotalRow, kCwQsos);
  const std::int64_t ssb = counters.At(kTotalRow, kSsbQsos);
  const std::int64_t points = counters.At(kTotalRow, kPoints);
  const std::int64_t mults = counters.At(kTotalRow, kMults);
  lines.push_back("");
  // "Total" is two characters longer than a band name, so the CW width is 8 instead of 10: 5 + 8 =
  // 3 + 10.
  lines.push_back("Total" + Number(cw, 8) + Number(ssb, 6) + Number(points, 7) + Number(mults, 7));
  lines.push_back(kTableRule);
  lines.push_back("");
  // Label and width add up to 19 in each of these three lines (12 + 7, 14 + 5, 13 + 6), which
  // aligns the last digits.
  lines.push_back("Total  QSOs:" + Number(cw + ssb, 7));
  lines.push_back("       Points:" + Number(points, 5));
  lines.push_back("       Mults:" + Number(mults, 6));
  lines.push_back("");
  lines.push_back("FINAL SCORE:" + Number(points, 7) + " * " + std::to_string(mults) + " = " +
                  std::to_string(FinalScore(st)));
  lines.push_back("");
  lines.push_back("* NOVALT software");
  return lines;
}

void AppendScoreTable(RunState& st, const std::filesystem::path& file, bool with_trailer) {
  AppendLinesDurably(file, ScoreTableLines(st, with_trailer));
}

}  // namespace zvk
