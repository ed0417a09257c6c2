/*
 * Checks what scoring a QSO does to the points, the multipliers, the dupe flag, the counters and
 * the sorted index of worked calls. ScoreQsoSequence is run on QSOs in order, because whether one
 * is a dupe or a new multiplier depends on those before it. The index tests go below it and use
 * CheckAndRecordCall and FindWorkedCall directly, or fill the entries by hand, which then must be
 * in sorted order. The last tests cover ResetScore, which prepares a re-score, and the product in
 * FinalScore.
 */
#include "zvklog/scoring/scoring.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "common/text.h"
#include "station_on_fake.h"
#include "zvklog/model/bands.h"

namespace zvk {
namespace {

using testing::StationOnFake;

// Bands are numbered 1 to 6 from the lowest up, so 1.8 is 1, 7 is 3 and 14 is 4.
constexpr int k14 = 4, k7 = 3, k1_8 = 1;

// Both texts are compared whole, blanks included: points has two characters, " -" for a dupe, and
// mult has four, all blank where the QSO brings no multiplier.
struct Qso {
  const char* call;
  const char* member;
  int band;
  int mode;
  const char* points;  // expected PointsText
  const char* mult;    // expected MultText
};

// The expected total row. cw and ssb count dupes as well, while points and mults gain nothing from
// them.
struct Totals {
  int cw, ssb, points, mults;
};

struct ScenarioCase {
  const char* name;
  char own_group;
  std::vector<Qso> qsos;
  Totals totals;
};

class ScoringScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(ScoringScenario, EachQsoScoresAndTheTotalsAdd) {
  StationOnFake s;
  s.UseDxccLines({"3 DL", "4 JA"});
  // Set directly instead of through AnalyseOwnCall. It matters for QSOs without a member number: a
  // call in the own group brings 2 points, one in another group 5.
  s.st.scoring.OwnPointsGroup = GetParam().own_group;
  int n = 0;
  for (const auto& qso : GetParam().qsos) {
    ++n;
    auto score = ScoreQsoSequence(s.st, Field(qso.call, 11), qso.member, qso.band, qso.mode, false);
    EXPECT_EQ(score.PointsText, qso.points) << "QSO " << n << " " << qso.call;
    EXPECT_EQ(score.MultText, qso.mult) << "QSO " << n << " " << qso.call;
    // In EleventhCharacterIsPartOfTheKey new QSOs follow a dupe, so the flag has to be cleared
    // again as well as set.
    EXPECT_EQ(s.st.scoring.DupeFlag, std::string(qso.points) == " -") << "QSO " << n;
  }
  const auto& c = s.st.scoring.Counters;
  EXPECT_EQ(c.At(kTotalRow, kCwQsos), GetParam().totals.cw);
  EXPECT_EQ(c.At(kTotalRow, kSsbQsos), GetParam().totals.ssb);
  EXPECT_EQ(c.At(kTotalRow, kPoints), GetParam().totals.points);
  EXPECT_EQ(c.At(kTotalRow, kMults), GetParam().totals.mults);
  // The band rows add up to the totals.
  for (auto counter : {kCwQsos, kSsbQsos, kPoints, kMults}) {
    int sum = 0;
    // The total row is stored and not worked out on reading, so it could drift from the band rows
    // if a QSO raised only one of them.
    for (int band = 1; band <= kBandCount; ++band) sum += c.At(band, counter);
    EXPECT_EQ(sum, c.At(kTotalRow, counter)) << "counter " << counter;
  }
}

// A QSO with a member text that is not blank brings 10 points whatever the groups, even with
// "1001" or "12A", which can be no multiplier. A number counts once per band and mode: 42 on 14
// CW, 14 SSB and 7 CW makes 3 multipliers, and UA9XYZ's 42 on 14 CW adds none. "0009" and "9" are
// the same number, so the second brings nothing. JA1ABC/UA0 is in group '2' by its suffix, like
// the own station, so PointsGroups adds up to 2 + 5 + 5 + 2 = 14.
INSTANTIATE_TEST_SUITE_P(
    Qsos, ScoringScenario,
    ::testing::Values(
        ScenarioCase{"DupeOnSameBandAndMode", '1',
                     {{"DL1ABC", "", k14, kCw, " 5", "    "}, {"DL1ABC", "", k14, kCw, " -", "    "}},
                     {2, 0, 5, 0}},
        ScenarioCase{"OtherBandOrModeIsNoDupe", '1',
                     {{"UA1ABC", "", k14, kCw, " 2", "    "},
                      {"UA1ABC", "", k7, kCw, " 2", "    "},
                      {"UA1ABC", "", k14, kSsb, " 2", "    "},
                      {"UA1ABC", "", k14, kSsb, " -", "    "}},
                     {2, 2, 6, 0}},
        ScenarioCase{"EleventhCharacterIsPartOfTheKey", '1',
                     {{"UA1ABCDEFGH", "", k14, kCw, " 2", "    "},
                      {"UA1ABCDEFGX", "", k14, kCw, " 2", "    "},
                      {"UA1ABCDEFGX", "", k14, kCw, " -", "    "},
                      {"PA/DL1ABC/P", "", k14, kCw, " 2", "    "},
                      {"PA/DL1ABC", "", k14, kCw, " 2", "    "}},
                     {5, 0, 8, 0}},
        ScenarioCase{"MemberPerBandAndMode", '1',
                     {{"UA1ABC", "42", k14, kCw, "10", " 42 "},
                      {"UA1ABC", "42", k14, kSsb, "10", " 42 "},
                      {"UA9XYZ", "42", k14, kCw, "10", "    "},
                      {"UA9XYZ", "42", k7, kCw, "10", " 42 "}},
                     {3, 1, 40, 3}},
        ScenarioCase{"MemberDupeScoresNothing", '1',
                     {{"UA1ABC", "42", k14, kCw, "10", " 42 "}, {"UA1ABC", "42", k14, kCw, " -", "    "}},
                     {2, 0, 10, 1}},
        ScenarioCase{"ZvkWithoutNumberIsNoMember", '2',
                     {{"UA1ABC", "", k14, kCw, " 5", "    "}, {"UA9ABC", " ", k14, kCw, " 2", "    "}},
                     {2, 0, 7, 0}},
        ScenarioCase{"NumbersOutsideTheTable", '1',
                     {{"UA1ABC", "1001", k14, kCw, "10", "    "},
                      {"UA1ABD", "0", k14, kCw, "10", "    "},
                      {"UA1ABE", "12A", k14, kCw, "10", "    "},
                      {"UA1ABF", "-5", k14, kCw, "10", "    "}},
                     {4, 0, 40, 0}},
        ScenarioCase{"NumberWidths", '1',
                     {{"UA1ABC", "1000", k1_8, kCw, "10", "1000"},
                      {"UA1ABD", "7", k1_8, kCw, "10", "  7 "},
                      {"UA1ABE", " 8", k1_8, kCw, "10", "  8 "},
                      {"UA1ABF", "0009", k1_8, kCw, "10", "0009"},
                      {"UA1ABG", "9", k1_8, kCw, "10", "    "}},
                     {5, 0, 50, 4}},
        ScenarioCase{"PointsGroups", '2',
                     {{"UA9ABC", "", k14, kCw, " 2", "    "},
                      {"UA1ABC", "", k14, kCw, " 5", "    "},
                      {"DL1ABC", "", k14, kCw, " 5", "    "},
                      {"JA1ABC/UA0", "", k14, kCw, " 2", "    "}},
                     {4, 0, 14, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreQsoSequence, InvalidBandOrModeCountsNothing) {
  StationOnFake s;
  // Each pair has one value just outside its range, band 0 or 7, mode 0 or 3, and the other one
  // valid. The first is spelled out as std::pair so that the element type can be deduced.
  for (auto [band, mode] : {std::pair{0, kCw}, {7, kCw}, {4, 0}, {4, 3}}) {
    auto score = ScoreQsoSequence(s.st, Field("UA1ABC", 11), "42", band, mode, true);
    EXPECT_EQ(score.PointsText, " -");
    EXPECT_EQ(score.MultText, "    ");
  }
  // A refused QSO must leave no trace: an entry in the index could turn a later valid QSO into a
  // dupe.
  EXPECT_EQ(s.st.scoring.Counters.Values, ScoreCounters{}.Values);
  EXPECT_TRUE(s.st.scoring.Index.Entries.empty());
}

TEST(ScoreQsoSequence, OnlyLiveQsosCountForTheRate) {
  StationOnFake s;
  // Bucket 4 is Counts[3]. Of the three QSOs below the first is not live, so 2 are expected there.
  s.st.scoring.Rate.BucketIndex = 4;
  ScoreQsoSequence(s.st, Field("UA1ABC", 11), "", k14, kCw, false);
  ScoreQsoSequence(s.st, Field("UA1ABD", 11), "", k14, kCw, true);
  ScoreQsoSequence(s.st, Field("UA1ABD", 11), "", k14, kCw, true);  // a dupe counts too
  EXPECT_EQ(s.st.scoring.Rate.Counts[3], 2);
  // The sum over all buckets shows that no other bucket got a count.
  EXPECT_EQ(std::accumulate(s.st.scoring.Rate.Counts.begin(), s.st.scoring.Rate.Counts.end(), 0), 2);
}

// The worked-calls index.
std::vector<std::string> Keys(const RunState& st) {
  // Cuts each entry down to its call without the padding and keeps the order of the index.
  std::vector<std::string> keys;
  for (const auto& e : st.scoring.Index.Entries) keys.push_back(TrimBlanks(e.substr(0, kCallKeyLength)));
  return keys;
}

TEST(WorkedCallIndex, EntriesStaySortedWhereverACallGoes) {
  StationOnFake s;
  // The calls come out of order and have to go in at the front, in the middle and at the end. K1A
  // sorts before K1AB and K1ABC because its padding blanks come before letters and digits.
  for (const char* call : {"M0AAA", "DL1ABC", "ZS6AA", "A61AB", "K1AB", "K1ABC", "K1A", "ZZ9ZZ", "AA1A"})
    CheckAndRecordCall(s.st, call, BandModeColumn(k14, kCw), "");
  EXPECT_EQ(Keys(s.st), (std::vector<std::string>{"A61AB", "AA1A", "DL1ABC", "K1A", "K1AB", "K1ABC",
                                                   "M0AAA", "ZS6AA", "ZZ9ZZ"}));
  for (const auto& e : s.st.scoring.Index.Entries) EXPECT_EQ(e.size(), kWorkedEntryLength);
}

TEST(WorkedCallIndex, RandomCallsStaySortedAndUnique) {
  StationOnFake s;
  // The fixed seed brings up the same calls on each run, so a failure can be repeated.
  std::mt19937 random(3);
  std::set<std::string> keys;
  for (int i = 0; i < 3000; ++i) {
    std::string call;
    // Calls of 1 to 6 characters out of only six, with "/" and blank among them, repeat often and
    // share their beginnings, which puts the search to the test.
    for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n)
      call.push_back("AB1Z/ "[random() % 6]);
    CheckAndRecordCall(s.st, call, BandModeColumn(1 + i % 6, kCw), "");
    // The set serves as the model, as it sorts and drops repeats by itself. It holds padded keys,
    // so "A" and "A " are one call here as they are in the index.
    keys.insert(Field(call, kCallKeyLength));
  }
  const auto& entries = s.st.scoring.Index.Entries;
  // Stops on a different size, because the loop below steps through the entries by the number of
  // keys.
  ASSERT_EQ(entries.size(), keys.size());
  std::size_t n = 0;
  for (const auto& key : keys) EXPECT_EQ(entries[n++].substr(0, kCallKeyLength), key);
}

TEST(WorkedCallIndex, EntryLayout) {
  StationOnFake s;
  // Characters 1 to 11 of an entry hold the call, 12 to 23 one flag for each band and mode, CW
  // before SSB, and the number starts at 25. Band 1 CW is thus at 12, band 3 SSB at 17 and band 6
  // SSB at 23.
  CheckAndRecordCall(s.st, "UA1ABC", BandModeColumn(1, kCw), "42");
  CheckAndRecordCall(s.st, "UA1ABC", BandModeColumn(6, kSsb), "");    // keeps the number
  CheckAndRecordCall(s.st, "UA1ABC", BandModeColumn(6, kSsb), "   ");  // so do blanks
  CheckAndRecordCall(s.st, "UA1ABC", BandModeColumn(3, kSsb), "");
  ASSERT_EQ(s.st.scoring.Index.Entries.size(), 1u);
  //                                          1         2
  //                                 12345678901234567890123456789
  EXPECT_EQ(s.st.scoring.Index.Entries[0], "UA1ABC     1    1     1 42   ");
  CheckAndRecordCall(s.st, "UA1ABC", BandModeColumn(2, kCw), "7");  // a new number replaces it
  // The earlier flags stay, the one for band 2 CW appears at 14, and the shorter number leaves
  // nothing of 42 behind.
  EXPECT_EQ(s.st.scoring.Index.Entries[0], "UA1ABC     1 1  1     1 7    ");
}

TEST(WorkedCallIndex, EveryBandAndModeHasItsOwnFlag) {
  StationOnFake s;
  for (int band = 1; band <= kBandCount; ++band)
    for (int mode : {kCw, kSsb}) {
      int column = BandModeColumn(band, mode);
      EXPECT_FALSE(s.st.scoring.DupeFlag);
      CheckAndRecordCall(s.st, "UA1ABC", column, "");
      EXPECT_FALSE(s.st.scoring.DupeFlag) << "first on column " << column;
      CheckAndRecordCall(s.st, "UA1ABC", column, "");
      EXPECT_TRUE(s.st.scoring.DupeFlag) << "second on column " << column;
      // Cleared by the test itself, so that the first call on the next column is again checked
      // from false.
      s.st.scoring.DupeFlag = false;
    }
  // Six bands times two modes make 12 flags, all set by now.
  EXPECT_EQ(s.st.scoring.Index.Entries[0].substr(kCallKeyLength, 12), std::string(12, '1'));
}

TEST(WorkedCallIndex, FindWorkedCall) {
  StationOnFake s;
  EXPECT_FALSE(FindWorkedCall(s.st, "UA1ABC"));
  // Recorded out of order, the calls stand in the index as DL1ABC, K1ABCDEFGHX, UA1ABC, ZS6AA. The
  // positions found below count from 1, so they run from 1 to 4.
  for (const char* call : {"DL1ABC", "UA1ABC", "ZS6AA", "K1ABCDEFGHX"})
    CheckAndRecordCall(s.st, call, 11, "");
  EXPECT_EQ(FindWorkedCall(s.st, "DL1ABC"), 1u);
  EXPECT_EQ(FindWorkedCall(s.st, "K1ABCDEFGHX"), 2u);
  EXPECT_FALSE(FindWorkedCall(s.st, "K1ABCDEFGH")) << "by the whole call";
  EXPECT_FALSE(FindWorkedCall(s.st, "K1ABCDEFGHY")) << "by the whole call";
  EXPECT_EQ(FindWorkedCall(s.st, "UA1ABC     "), 3u);
  EXPECT_EQ(FindWorkedCall(s.st, "ZS6AA"), 4u);
  // UA1AB is only the beginning of an entry, A1A sorts before the first and ZZ1ZZ after the last;
  // none may be taken for its neighbour.
  EXPECT_FALSE(FindWorkedCall(s.st, "UA1AB"));
  EXPECT_FALSE(FindWorkedCall(s.st, "A1A"));
  EXPECT_FALSE(FindWorkedCall(s.st, "ZZ1ZZ"));
}

// Zero padding to five digits gives the texts the same order as the numbers, so entries pushed
// with rising i keep the index sorted. The flags and the member number stay blank.
std::string Entry(int i) { return Field("C" + ZeroPad(i, 5), kWorkedEntryLength); }

TEST(WorkedCallIndex, FindsEveryEntryOfALargeIndex) {
  StationOnFake s;
  // Only even numbers go in, so each odd one falls between two entries or, for 4999, past the end.
  for (int i = 0; i < 5000; i += 2) s.st.scoring.Index.Entries.push_back(Entry(i));
  for (int i = 0; i < 5000; ++i) {
    auto found = FindWorkedCall(s.st, "C" + ZeroPad(i, 5));
    if (i % 2 == 0) {
      // Positions count from 1: C00004 is the third entry, 4 / 2 + 1 = 3.
      EXPECT_EQ(found, static_cast<std::size_t>(i / 2 + 1)) << i;
    } else {
      EXPECT_FALSE(found) << i;
    }
  }
}

struct FullCase {
  const char* name;
  std::size_t entries;
  std::size_t free_memory;
  std::size_t recorded;  // how many of the three new calls find room
};

class IndexLimit : public ::testing::TestWithParam<FullCase> {};

// Each entry takes 32 bytes of the free memory, measured once at the start.
TEST_P(IndexLimit, ACallNotRecordedIsNeverADupe) {
  StationOnFake s;
  s.fake.free_memory = GetParam().free_memory;
  // Odd numbers only, so that C00000 goes before them all, C00002 between the first two and ZZ9ZZ
  // at the end.
  for (std::size_t i = 0; i < GetParam().entries; ++i)
    s.st.scoring.Index.Entries.push_back(Entry(static_cast<int>(2 * i + 1)));
  std::size_t n = 0;
  for (const char* call : {"C00000", "C00002", "ZZ9ZZ"}) {
    // Room is used up in the order of the calls: 95 free bytes hold 95 / 32 = 2 entries, so C00000
    // and C00002 are recorded and ZZ9ZZ is not.
    const bool recorded = n++ < GetParam().recorded;
    // The second time is a dupe only if the first was recorded. A call that found no room gets its
    // 2 points again.
    for (int again = 0; again < 2; ++again) {
      auto score = ScoreQsoSequence(s.st, Field(call, 11), "", k14, kCw, false);
      bool dupe = recorded && again == 1;
      EXPECT_EQ(score.PointsText, dupe ? " -" : " 2") << call << " " << again;
    }
  }
  EXPECT_EQ(s.st.scoring.Index.Entries.size(), GetParam().entries + GetParam().recorded);
  EXPECT_TRUE(std::is_sorted(s.st.scoring.Index.Entries.begin(), s.st.scoring.Index.Entries.end()));
}

// Room starts three entries below the limit, so the new calls just fit, and Full starts at the
// limit, where free memory no longer helps. In the other cases memory decides: 31 bytes are one
// short of an entry, and 96 hold exactly three.
INSTANTIATE_TEST_SUITE_P(Limits, IndexLimit,
                         ::testing::Values(FullCase{"Room", kMaxWorkedCalls - 3, 1 << 20, 3},
                                           FullCase{"Full", kMaxWorkedCalls, 1 << 20, 0},
                                           FullCase{"NoMemory", 10, 31, 0},
                                           FullCase{"MemoryForTwoEntries", 10, 95, 2},
                                           FullCase{"JustEnoughMemory", 10, 96, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IndexLimit, AFullStationListLeavesRoomForEveryCallOfAFullLog) {
  StationOnFake s;
  // S sorts before Z and the numbers rise, so the station list and then the log go in at the end
  // and the index stays sorted.
  for (int i = 0; i < static_cast<int>(kStationListCapacity); ++i)
    s.st.scoring.Index.Entries.push_back(NewWorkedEntry("S" + ZeroPad(i, 5), "1", true));
  for (int i = 0; i < kMaxQsoCapacity; ++i)
    ScoreQsoSequence(s.st, Field("Z" + ZeroPad(i, 5), 11), "", k14, kCw, false);
  // Scores the last call of the log once more. It can be a dupe only if it was recorded, which
  // shows that the index took the station list and the whole log together.
  EXPECT_EQ(ScoreQsoSequence(s.st, Field("Z" + ZeroPad(kMaxQsoCapacity - 1, 5), 11), "", k14, kCw, false).PointsText,
            " -");
  EXPECT_TRUE(s.st.scoring.DupeFlag);
}

// Resetting before a re-score.
TEST(ResetScore, KeepsStationListEntriesWithTheirNumbers) {
  StationOnFake s;
  auto& entries = s.st.scoring.Index.Entries;
  // Entries made with true, as here, survive the reset; those that scoring adds do not.
  const std::vector<std::string> station_list{NewWorkedEntry("K1ABC", "123", true),
                                              NewWorkedEntry("UA9ABC", "7", true)};
  entries = station_list;
  // Two of the four QSOs are with calls of the station list and two with new ones, so the reset
  // has both flags to clear and entries to drop.
  ScoreQsoSequence(s.st, Field("DL1ABC", 11), "", k14, kCw, false);
  ScoreQsoSequence(s.st, Field("K1ABC", 11), "123", k14, kCw, false);
  ScoreQsoSequence(s.st, Field("UA9ABC", 11), "", k7, kSsb, false);
  ScoreQsoSequence(s.st, Field("ZS6AA", 11), "42", k7, kSsb, false);
  s.st.operating.ShownHour = 12, s.st.operating.ShownMinute = 5, s.st.operating.ShownSecond = 9;
  ResetScore(s.st);
  // The list is as it was first filled: DL1ABC and ZS6AA are gone, the flags of the other two are
  // blank again, and their numbers 123 and 7 are still there.
  EXPECT_EQ(entries, station_list);
  EXPECT_EQ(s.st.scoring.Counters.Values, ScoreCounters{}.Values);
  // 73 is no hour, minute or second, so the time held as shown now equals no real one.
  EXPECT_EQ(s.st.operating.ShownHour, 73);
  EXPECT_EQ(s.st.operating.ShownMinute, 73);
  EXPECT_EQ(s.st.operating.ShownSecond, 73);
  // Re-scoring the same QSOs gives the same results again: no dupe, the multiplier again.
  EXPECT_EQ(ScoreQsoSequence(s.st, Field("K1ABC", 11), "123", k14, kCw, false).MultText, "123 ");
  EXPECT_EQ(ScoreQsoSequence(s.st, Field("DL1ABC", 11), "", k14, kCw, false).PointsText, " 2");
  // The two of the station list and DL1ABC, which was added again.
  EXPECT_EQ(entries.size(), 3u);
}

struct FinalCase {
  int points, mults, score;
};

class FinalScoreProduct : public ::testing::TestWithParam<FinalCase> {};

TEST_P(FinalScoreProduct, PointsTimesMultipliers) {
  StationOnFake s;
  // The score is taken from the total row alone, so it can be set here without scoring a QSO.
  s.st.scoring.Counters.At(kTotalRow, kPoints) = GetParam().points;
  s.st.scoring.Counters.At(kTotalRow, kMults) = GetParam().mults;
  s.st.scoring.Counters.At(4, kPoints) = 999;  // band rows do not count
  EXPECT_EQ(FinalScore(s.st), GetParam().score);
}

// A zero on either side makes the score zero. The largest case, 30000 * 12000 = 360000000, needs
// more than 16 bits but fits a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Scores, FinalScoreProduct,
                         ::testing::Values(FinalCase{120, 0, 0}, FinalCase{0, 5, 0}, FinalCase{120, 7, 840},
                                           FinalCase{30000, 12000, 360000000}));

}  // namespace
}  // namespace zvk
