/*
 * Keeps a sliding ten-minute QSO rate and draws it as bars. CountRateQso adds to the current
 * one-minute bucket; once a minute UpdateRate sums the ten buckets, scales the sum to an hour and
 * empties the bucket the new minute will fill. BucketIndex has to move on before that call, or the
 * minute just finished would be lost.
 */
#include "zvklog/scoring/rate.h"

#include <numeric>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

namespace layout = operating_layout;

constexpr std::uint8_t kLowerHalfBlock = 220;
constexpr std::uint8_t kFullBlock = 219;
constexpr int kQsosPerHourPerBlock = 20;
constexpr int kBucketCount = 10;
constexpr int kColumnCount = 6;

bool IsBucket(int index) { return index >= 1 && index <= kBucketCount; }

// The bar of a ten-minute column: a half block for a remainder of 10 to 19
// QSOs per hour, then a full block per 20. Each pair of blocks fills the
// window's bottom row and scrolls it up, so the bar grows from row 10.
void DrawRateBar(screen::TextScreen& s, int column, std::uint8_t colour, int rate) {
  const int left = layout::RateBarLeft(column);
  screen::ClearWindow(s, left, layout::kRateBarTop, left + 1, layout::kRateBarBottom, screen::Blue,
                      colour);
  s.GotoXY(1, 7);
  // A rate of 54 leaves 14, so a half block goes first and ends up on top of the two full blocks
  // that push it upwards.
  if (rate % kQsosPerHourPerBlock > 9) {
    s.WriteChar(kLowerHalfBlock);
    s.WriteChar(kLowerHalfBlock);
  }
  for (int i = 0; i < rate / kQsosPerHourPerBlock; ++i) {
    s.WriteChar(kFullBlock);
    s.WriteChar(kFullBlock);
  }
}

// "0<-----min----->60" along row 11.
void DrawRateAxis(screen::TextScreen& s) {
  std::string axis = "0";
  axis.push_back(static_cast<char>(screen::glyph::kArrowLeft));
  axis.append(5, static_cast<char>(screen::glyph::kSingleHorizontal));
  axis += "min";
  axis.append(5, static_cast<char>(screen::glyph::kSingleHorizontal));
  axis.push_back(static_cast<char>(screen::glyph::kArrowRight));
  axis += "60";
  s.SetTextColour(screen::LightGrey);
  s.SetBackground(screen::Blue);
  screen::WriteAtPosition(s, layout::kRateAxis, axis);
}

}  // namespace

void ResetRate(RunState& st) {
  st.scoring.Rate.Counts.fill(0);
  st.scoring.Rate.DrawnColumn = 0;
}

void CountRateQso(RunState& st) {
  auto& rate = st.scoring.Rate;
  if (IsBucket(rate.BucketIndex)) ++rate.Counts[rate.BucketIndex - 1];
}

void UpdateRate(RunState& st) {
  auto& rate = st.scoring.Rate;
  auto& s = st.screen();
  int sum = std::accumulate(rate.Counts.begin(), rate.Counts.end(), 0);
  rate.Rate = sum * 6;
  // Cleared only after the sum, so the rate covers ten finished minutes: 7 QSOs in them give 42.
  if (IsBucket(rate.BucketIndex)) rate.Counts[rate.BucketIndex - 1] = 0;
  if (rate.Column >= 1 && rate.Column <= kColumnCount) {
    DrawRateBar(s, rate.Column, screen::Brown, rate.Rate);
    // When a new column starts, the previous bar is repainted in grey with the rate of this tick.
    if (rate.DrawnColumn != 0 && rate.DrawnColumn != rate.Column)
      DrawRateBar(s, rate.DrawnColumn, screen::LightGrey, rate.Rate);
    rate.DrawnColumn = rate.Column;
  }
  // Drawn after the bars, whose windows include row 11 and wipe part of the axis when cleared.
  DrawRateAxis(s);
  screen::WriteAtPosition(s, layout::kRateValue, Field(PadLeft(std::to_string(rate.Rate), 3), 4));
  SetEntryLineColours(s);
}

}  // namespace zvk
