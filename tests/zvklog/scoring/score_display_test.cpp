// The score table, the rate bars and the needed-multiplier windows on the screen.
#include <gtest/gtest.h>

#include "common/text.h"
#include "screen/helpers.h"
#include "station_on_fake.h"
#include "support/screen_assert.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

using testing::ColoursIn;
using testing::StationOnFake;
using testing::TextAt;
using screen::Blue;
using screen::LightGrey;

// Scores one QSO as not live, so the rate counts stay as they are. The call is padded to its
// 11-character field first.
void Log(RunState& st, const char* call, const char* member, int band, int mode) {
  ScoreQsoSequence(st, Field(call, 11), member, band, mode, false);
}

// Band 3 gets 10 points for the QSO with a member number, 2 for the next and none for its dupe,
// which makes 12; the dupe still counts as an SSB QSO, hence 2 in that column. Band 6 adds 10
// points and a second multiplier. The ratio in row 2 is 4 QSOs over 2 multipliers, 2.0.
TEST(ScoreTable, NumbersPerBandAndTotalsWithTheCurrentBandHighlighted) {
  StationOnFake s;
  s.st.settings.Band = 3;
  Log(s.st, "UA1ABC", "42", 3, kCw);
  Log(s.st, "UA1ABD", "", 3, kSsb);
  Log(s.st, "UA1ABD", "", 3, kSsb);  // dupe
  Log(s.st, "DL1ABC", "7", 6, kCw);
  DrawScoreTable(s.st);
  const auto& sc = s.st.screen();
  // Bands 1 to 6 stand on rows 5 to 10 and the total on row 11. The current band has text and
  // background colours exchanged, which is also how the total row looks.
  for (int band = 1; band <= kBandCount; ++band) {
    int row = 4 + band;
    std::string expected = band == 3 ? "   1    2    12   1 " : band == 6 ? "   1    0    10   1 "
                                                                          : "   0    0     0   0 ";
    bool current = band == 3;
    EXPECT_TRUE(TextAt(sc, 29, row, expected, current ? Blue : LightGrey, current ? LightGrey : Blue))
        << "band " << band;
  }
  EXPECT_TRUE(TextAt(sc, 29, 11, "   2    2    22   2 ", Blue, LightGrey));
  EXPECT_TRUE(TextAt(sc, 14, 2, " 2.0 ", LightGrey, Blue));
  EXPECT_EQ(s.st.screen().TextColour(), Blue) << "entry colours restored";
  EXPECT_EQ(s.st.screen().BackgroundColour(), LightGrey);
}

TEST(ScoreTable, ChangingBandMovesTheHighlight) {
  StationOnFake s;
  s.st.settings.Band = 2;
  DrawScoreTable(s.st);
  s.st.settings.Band = 5;
  // Band 2 is on row 6 and band 5 on row 9. This draw has to give row 6 its normal colours back,
  // so it cannot touch the current band's row alone.
  DrawScoreTable(s.st);
  EXPECT_TRUE(ColoursIn(s.st.screen(), 29, 6, 48, 6, LightGrey, Blue));
  EXPECT_TRUE(ColoursIn(s.st.screen(), 29, 9, 48, 9, Blue, LightGrey));
}

struct PerMultCase {
  int cw, ssb, mults;
  const char* shown;  // columns 14 to 18 of row 2
};

class QsosPerMult : public ::testing::TestWithParam<PerMultCase> {};

TEST_P(QsosPerMult, RatioWithOneDecimal) {
  StationOnFake s;
  // The ratio is taken from the total row, so filling that row by hand is enough and no QSO has to
  // be scored.
  auto& c = s.st.scoring.Counters;
  c.At(kTotalRow, kCwQsos) = GetParam().cw;
  c.At(kTotalRow, kSsbQsos) = GetParam().ssb;
  c.At(kTotalRow, kMults) = GetParam().mults;
  s.st.screen().SetWindow(14, 2, 18, 2);
  // Fills all five columns, so a ratio that wrote fewer characters would leave an X behind.
  s.st.screen().Write("XXXXX");  // an earlier, longer ratio
  DrawScoreTable(s.st);
  EXPECT_TRUE(TextAt(s.st.screen(), 14, 2, GetParam().shown, LightGrey, Blue));
}

// The ratio is CW plus SSB QSOs over multipliers: (4 + 3) / 2 = 3.5. Further decimals are cut, not
// rounded, so 2 / 3 shows 0.6. Without multipliers 0.0 is shown and nothing is divided by zero.
// 3000.0 does not fit the five columns and loses its last character.
INSTANTIATE_TEST_SUITE_P(Ratios, QsosPerMult,
                         ::testing::Values(PerMultCase{0, 0, 0, " 0.0 "}, PerMultCase{12, 3, 0, " 0.0 "},
                                           PerMultCase{4, 3, 2, " 3.5 "}, PerMultCase{2, 0, 3, " 0.6 "},
                                           PerMultCase{1200, 0, 100, "12.0 "},
                                           PerMultCase{3000, 0, 1, "3000."}));

// The rate bars: row 5 at the top to row 10 at the bottom of a bar.
std::vector<std::string> BarRows(const screen::TextScreen& s, int column) {
  // A rate column takes three screen columns, two for the bar and one for the gap: column 1 is at
  // 5 and 6, column 2 at 8 and 9. The first string is the top row.
  std::vector<std::string> rows;
  for (int row = 5; row <= 10; ++row) rows.push_back(s.RowText(row, 3 * column + 2, 3 * column + 3));
  return rows;
}

// One row of a bar. A half row stands for 10 QSOs per hour and a full one for 20.
const std::string kFull = "\xDB\xDB", kHalf = "\xDC\xDC", kNone = "  ";

struct RateCase {
  const char* name;
  int qsos;  // in the ten minutes before the tick
  // qsos times 6, ten minutes being a sixth of an hour.
  int rate;
  std::vector<std::string> bar;  // rows 5 to 10
};

class RateBars : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateBars, BarGrowsUpwardFromRowTen) {
  StationOnFake s;
  ResetRate(s.st);
  auto& rate = s.st.scoring.Rate;
  // Spreads the QSOs over the ten buckets in turn, so the right rate can only come from the sum of
  // them all; 40 QSOs put 4 in each.
  for (int i = 0; i < GetParam().qsos; ++i) {
    rate.BucketIndex = 1 + i % 10;
    CountRateQso(s.st);
  }
  // The tick works with the bucket and column set here: bucket 3 is emptied after the sum is
  // taken, and the bar goes to rate column 2.
  rate.BucketIndex = 3;
  rate.Column = 2;
  UpdateRate(s.st);
  EXPECT_EQ(rate.Rate, GetParam().rate);
  EXPECT_EQ(BarRows(s.st.screen(), 2), GetParam().bar);
  EXPECT_TRUE(ColoursIn(s.st.screen(), 8, 5, 9, 10, screen::Brown, Blue));
  EXPECT_TRUE(TextAt(s.st.screen(), 9, 4, PadLeft(std::to_string(GetParam().rate), 3), LightGrey, Blue));
  EXPECT_EQ(s.st.screen().TextColour(), Blue) << "entry colours restored";
  EXPECT_EQ(s.st.screen().BackgroundColour(), LightGrey);
}

// The height in half rows is the rate divided by 10, with the remainder dropped: 54 gives 5, two
// full rows and a half one, and 114 gives 11. The six rows have room for 12, so 240, which would
// need 24, just fills them.
INSTANTIATE_TEST_SUITE_P(
    Rates, RateBars,
    ::testing::Values(RateCase{"None", 0, 0, {kNone, kNone, kNone, kNone, kNone, kNone}},
                      RateCase{"HalfBlockAlone", 2, 12, {kNone, kNone, kNone, kNone, kNone, kHalf}},
                      RateCase{"OneFull", 4, 24, {kNone, kNone, kNone, kNone, kNone, kFull}},
                      RateCase{"Rate54", 9, 54, {kNone, kNone, kNone, kHalf, kFull, kFull}},
                      RateCase{"Rate66", 11, 66, {kNone, kNone, kNone, kFull, kFull, kFull}},
                      RateCase{"Rate114", 19, 114, {kHalf, kFull, kFull, kFull, kFull, kFull}},
                      RateCase{"OverflowsTheWindow", 40, 240, {kFull, kFull, kFull, kFull, kFull, kFull}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RateBars, AxisOnRowEleven) {
  StationOnFake s;
  UpdateRate(s.st);
  // The literal is split before "60" because a hex escape takes in all the hex digits that follow:
  // \x1A60 would be read as one character.
  EXPECT_TRUE(TextAt(s.st.screen(), 4, 11, "0\x1B\xC4\xC4\xC4\xC4\xC4min\xC4\xC4\xC4\xC4\xC4\x1A" "60",
                     LightGrey, Blue));
}

TEST(RateBars, TheTickEmptiesOnlyTheNewMinutesBucket) {
  StationOnFake s;
  auto& rate = s.st.scoring.Rate;
  // Bucket i gets i QSOs, so no two are alike and the sum is 1 + 2 + ... + 10 = 55.
  for (int i = 1; i <= 10; ++i) {
    rate.BucketIndex = i;
    for (int n = 0; n < i; ++n) CountRateQso(s.st);
  }
  rate.BucketIndex = 4;
  UpdateRate(s.st);
  EXPECT_EQ(rate.Rate, 55 * 6) << "the sum is taken before the bucket is emptied";
  // BucketIndex counts from 1, so bucket 4 is Counts[3].
  EXPECT_EQ(rate.Counts, (std::array<std::uint8_t, 10>{1, 2, 3, 0, 5, 6, 7, 8, 9, 10}));
}

TEST(RateBars, ThePreviousColumnTurnsGreyWithTheNewRate) {
  StationOnFake s;
  ResetRate(s.st);
  auto& rate = s.st.scoring.Rate;
  rate.Column = 1;
  rate.BucketIndex = 1;
  // 11 QSOs in bucket 1 give a rate of 66. The index then moves to bucket 2, so the tick empties
  // that one and the 11 stay.
  for (int i = 0; i < 11; ++i) CountRateQso(s.st);
  rate.BucketIndex = 2;
  UpdateRate(s.st);  // 66 in column 1, brown
  EXPECT_TRUE(ColoursIn(s.st.screen(), 5, 5, 6, 10, screen::Brown, Blue));
  rate.BucketIndex = 3;
  rate.Column = 2;
  // Puts 2 QSOs straight into bucket 2, as BucketIndex has already moved on to 3. 11 + 2 = 13 QSOs
  // give 78, which is seven half rows.
  rate.Counts[1] = 2;
  UpdateRate(s.st);
  EXPECT_EQ(rate.Rate, 78);
  EXPECT_TRUE(ColoursIn(s.st.screen(), 8, 5, 9, 10, screen::Brown, Blue));
  EXPECT_TRUE(ColoursIn(s.st.screen(), 5, 5, 6, 10, LightGrey, Blue));
  // The old column is not just recoloured but drawn again at the height of the new rate: its bar
  // was six half rows and is seven now.
  EXPECT_EQ(BarRows(s.st.screen(), 1), (std::vector<std::string>{kNone, kNone, kHalf, kFull, kFull, kFull}));
  EXPECT_EQ(BarRows(s.st.screen(), 2), BarRows(s.st.screen(), 1));
  EXPECT_EQ(rate.DrawnColumn, 2);
  UpdateRate(s.st);  // the same column again leaves column 1 alone
  EXPECT_TRUE(ColoursIn(s.st.screen(), 5, 5, 6, 10, LightGrey, Blue));
}

TEST(RateBars, ResetRateForgetsTheCountsAndTheDrawnColumn) {
  StationOnFake s;
  auto& rate = s.st.scoring.Rate;
  rate.Column = 3;
  CountRateQso(s.st);
  UpdateRate(s.st);
  // UpdateRate has emptied the current bucket, so one more QSO is counted to leave ResetRate
  // something to clear.
  CountRateQso(s.st);
  ResetRate(s.st);
  EXPECT_EQ(rate.Counts, (std::array<std::uint8_t, 10>{}));
  EXPECT_EQ(rate.DrawnColumn, 0);
}

// Needed multipliers.
struct NeededCase {
  const char* name;
  const char* member;
  std::vector<std::pair<int, int>> worked;  // band, mode of 42
  const char* cw_bands;                     // nullptr: no CW window
  const char* ssb_bands;                    // nullptr: no SSB window
};

class NeededMults : public ::testing::TestWithParam<NeededCase> {};

TEST_P(NeededMults, BandsWhereTheNumberIsNoMultiplierYet) {
  StationOnFake s;
  // Each QSO gets a call of its own, UA1AA, UA1AB and so on, so none is a dupe and each can bring
  // 42 as a multiplier on its band and mode.
  int n = 0;
  for (auto [band, mode] : GetParam().worked)
    Log(s.st, ("UA1A" + std::string(1, static_cast<char>('A' + n++))).c_str(), "42", band, mode);
  auto& sc = s.st.screen();
  // Blanks both windows first, so text found there later was written by ShowNeededMults, and a
  // blank window means that it drew none.
  screen::ClearRegion(sc, operating_layout::kNeededMults.In(Blue, Blue));
  ShowNeededMults(s.st, GetParam().member);
  if (GetParam().cw_bands) {
    EXPECT_TRUE(TextAt(sc, 60, 17, Field("Needed CW mult:", 21)));
    EXPECT_TRUE(TextAt(sc, 60, 18, Field(GetParam().cw_bands, 21)));
    EXPECT_TRUE(ColoursIn(sc, operating_layout::kNeededCwMults));
  } else {
    EXPECT_TRUE(testing::BlankIn(sc, operating_layout::kNeededCwMults.rect));
  }
  if (GetParam().ssb_bands) {
    EXPECT_TRUE(TextAt(sc, 60, 19, Field("Needed SSB mult:", 21)));
    EXPECT_TRUE(TextAt(sc, 60, 20, Field(GetParam().ssb_bands, 21)));
    EXPECT_TRUE(ColoursIn(sc, operating_layout::kNeededSsbMults));
  } else {
    EXPECT_TRUE(testing::BlankIn(sc, operating_layout::kNeededSsbMults.rect));
  }
  // The colours are checked only after a window was drawn, since without one there is nothing to
  // restore.
  if (GetParam().cw_bands || GetParam().ssb_bands) {
    EXPECT_EQ(sc.TextColour(), Blue) << "entry colours restored";
    EXPECT_EQ(sc.BackgroundColour(), LightGrey);
  }
}

// Number 42 worked on each of the six bands in CW, so no CW band needs it any more, while SSB is
// untouched.
const std::vector<std::pair<int, int>> kAllCw{{1, kCw}, {2, kCw}, {3, kCw}, {4, kCw}, {5, kCw}, {6, kCw}};

// CW and SSB are kept apart. After 42 on bands 1 and 4 in CW and band 6 in SSB, the CW list lacks
// 1.8 and 14, and the SSB list lacks only 28. A leading blank is ignored, so " 42" is the same
// number. "0", "1001", "4X" and an empty field are no numbers from 1 to 1000 and open no window.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NeededMults,
    ::testing::Values(
        NeededCase{"NotWorked", "42", {}, "1.8 3.5 7 14 21 28 ", "1.8 3.5 7 14 21 28 "},
        NeededCase{"SomeBands", "42", {{1, kCw}, {4, kCw}, {6, kSsb}}, "3.5 7 21 28 ", "1.8 3.5 7 14 21 "},
        NeededCase{"AllCwWorked", "42", kAllCw, nullptr, "1.8 3.5 7 14 21 28 "},
        NeededCase{"OtherNumber", "43", kAllCw, "1.8 3.5 7 14 21 28 ", "1.8 3.5 7 14 21 28 "},
        NeededCase{"LeadingBlank", " 42", kAllCw, nullptr, "1.8 3.5 7 14 21 28 "},
        NeededCase{"AboveThousand", "1001", {}, nullptr, nullptr},
        NeededCase{"Zero", "0", {}, nullptr, nullptr},
        NeededCase{"NotANumber", "4X", {}, nullptr, nullptr},
        NeededCase{"Empty", "", {}, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zvk
