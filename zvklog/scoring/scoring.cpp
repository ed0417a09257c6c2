/*
 * Scores QSOs one at a time into shared state: counters per band, the sorted index of worked calls
 * and the multiplier flags. ScoreQsoSequence counts the QSO, lets CheckAndRecordCall test for a
 * dupe and update the index, and passes only a non-dupe on to ScoreQso for points and multiplier.
 * DupeFlag carries the verdict between these steps, so their order matters. The result depends on
 * what was scored before, so a recount has to start with ResetScore. The drawing functions only
 * read the counters and flags.
 */
#include "zvklog/scoring/scoring.h"

#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/model/memory_account.h"

namespace zvk {
namespace {

namespace layout = operating_layout;

constexpr int kMemberPoints = 10;
constexpr int kSameGroupPoints = 2;
constexpr int kOtherGroupPoints = 5;

bool IsBand(int band) { return band >= 1 && band <= kBandCount; }
bool IsMode(int mode) { return mode == kCw || mode == kSsb; }

// Where a key is, or where the search of the sorted index ended.
struct IndexSearch {
  bool found = false;
  std::size_t position = 0;  // 1-based: the entry found, the last one examined, or count + 1
};

// Binary search over 1-based positions. A key beyond the last entry gets count + 1 at once, which
// is where it would be appended. On other misses the position is merely the last entry examined,
// which may lie on either side of the gap, so the caller must compare once more before inserting.
IndexSearch SearchIndex(const std::vector<std::string>& entries, std::string_view key) {
  if (entries.empty() || key > CallKeyOf(entries.back())) return {false, entries.size() + 1};
  std::size_t low = 1, high = entries.size(), middle = 1;
  while (low <= high) {
    middle = (low + high) / 2;
    std::string_view middle_key = CallKeyOf(entries[middle - 1]);
    if (middle_key == key) return {true, middle};
    if (key < middle_key) {
      // middle is at least 1, so the unsigned high can reach 0 but not wrap.
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return {false, middle};
}

// A member number text with only blanks counts as none.
bool HasMemberNumber(std::string_view member_number) {
  return !TrimBlanks(member_number).empty();
}

// The member number's value, leading blanks skipped; 0 when it is no whole number.
long MemberNumberValue(std::string_view member_number) {
  auto first = member_number.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : NumberOrZero(member_number.substr(first));
}

// CW QSOs, SSB QSOs, points and multipliers, 4, 5, 6 and 4 wide, and a blank.
std::string ScoreRowText(const ScoreCounters& counters, int row) {
  std::string text = PadLeft(std::to_string(counters.At(row, kCwQsos)), 4) +
                     PadLeft(std::to_string(counters.At(row, kSsbQsos)), 5) +
                     PadLeft(std::to_string(counters.At(row, kPoints)), 6) +
                     PadLeft(std::to_string(counters.At(row, kMults)), 4) + " ";
  return Field(text, 20);
}

// All QSOs times 10 over the multipliers, shown with one decimal: " 3.5".
std::string QsosPerMultText(const ScoreCounters& counters) {
  std::int64_t qsos = std::int64_t{counters.At(kTotalRow, kCwQsos)} + counters.At(kTotalRow, kSsbQsos);
  std::int64_t mults = counters.At(kTotalRow, kMults);
  // Integer division cuts instead of rounding: 47 QSOs and 6 multipliers give 78, shown as " 7.8".
  // No multipliers give " 0.0".
  std::int64_t q = mults > 0 ? qsos * 10 / mults : 0;
  return PadLeft(std::to_string(q / 10), 2) + "." + std::to_string(q % 10);
}

// The needed-multiplier window of one mode; false when no band needs the number.
bool ShowNeededModeMults(RunState& st, long number, int mode, const screen::Region& window,
                         std::string_view title) {
  std::string bands;
  for (int band = 1; band <= kBandCount; ++band)
    if (!st.scoring.MultiplierFlags.Test(number, BandModeColumn(band, mode)))
      bands += std::string(kBandShortName[band]) + " ";
  if (bands.empty()) return false;
  auto& s = st.screen();
  screen::ClearRegion(s, window);
  s.WriteLine(title);
  s.Write(bands);
  return true;
}

}  // namespace

QsoScore ScoreQsoSequence(RunState& st, std::string_view call, std::string_view member_number,
                          int band, int mode, bool live) {
  QsoScore score{" -", "    "};
  // Reset before the range test, so a QSO that is not counted can't keep the flag of the one
  // before.
  st.scoring.DupeFlag = false;
  if (!IsBand(band) || !IsMode(mode)) return score;
  ScoreCounter qsos = mode == kCw ? kCwQsos : kSsbQsos;
  // Counted ahead of the dupe test: a dupe adds to the QSO columns but earns no points.
  ++st.scoring.Counters.At(band, qsos);
  ++st.scoring.Counters.At(kTotalRow, qsos);
  if (live) CountRateQso(st);
  int column = BandModeColumn(band, mode);
  CheckAndRecordCall(st, call, column, member_number);
  if (!st.scoring.DupeFlag) ScoreQso(st, call, member_number, band, column, score);
  score.MultText = Field(score.MultText, 4);
  return score;
}

void CheckAndRecordCall(RunState& st, std::string_view key, int band_mode_column,
                        std::string_view member_number) {
  auto& entries = st.scoring.Index.Entries;
  std::string call_key = Field(key, kCallKeyLength);
  IndexSearch search = SearchIndex(entries, call_key);
  if (search.found && WorkedOn(entries[search.position - 1], band_mode_column)) {
    st.scoring.DupeFlag = true;
    return;
  }
  if (!search.found) {
    // A call that can't be recorded leaves DupeFlag false, so its QSO still scores.
    if (!CanRecordCall(st)) return;
    std::size_t at = search.position;
    // With A, C, E stored, B ends at position 1 (A) and is greater, so it goes in at 2; D ends at
    // 3 (E) and goes in there. This keeps the order the search relies on.
    if (at <= entries.size() && call_key > CallKeyOf(entries[at - 1])) ++at;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at - 1), NewWorkedEntry(call_key));
    search.position = at;
  }
  // Taken after the insertion, which may move the strings and invalidate an earlier reference.
  std::string& entry = entries[search.position - 1];
  // A QSO without a number leaves the one already stored in place.
  if (HasMemberNumber(member_number))
    entry.replace(kEntryMemberNumberAt - 1, kEntryMemberNumberLength,
                  Field(member_number, kEntryMemberNumberLength));
  entry[WorkedFlagAt(band_mode_column) - 1] = '1';
}

void ScoreQso(RunState& st, std::string_view call, std::string_view member_number, int band,
              int band_mode_column, QsoScore& score) {
  auto& scoring = st.scoring;
  int points;
  if (HasMemberNumber(member_number)) {
    points = kMemberPoints;
    long number = MemberNumberValue(member_number);
    // The range test must come first, because Test turns the number into a bit position. A number
    // such as 1200 still earns 10 points but no multiplier.
    if (MultiplierTable::IsMemberNumber(number) &&
        !scoring.MultiplierFlags.Test(number, band_mode_column)) {
      scoring.MultiplierFlags.Set(number, band_mode_column);
      ++scoring.Counters.At(band, kMults);
      ++scoring.Counters.At(kTotalRow, kMults);
      score.MultText = PadLeft(member_number, 3);
    }
  } else {
    // Sets the OtherPointsGroup compared next; OwnPointsGroup must already be set from the own
    // call.
    AnalyseCall(st, call);
    points = scoring.OtherPointsGroup == scoring.OwnPointsGroup ? kSameGroupPoints : kOtherGroupPoints;
  }
  scoring.Counters.At(band, kPoints) += points;
  scoring.Counters.At(kTotalRow, kPoints) += points;
  score.PointsText = PadLeft(std::to_string(points), 2);
}

bool CanRecordCall(RunState& st) {
  // A true result has already taken the memory, so call this once per entry actually inserted; a
  // full index takes none. ResetScore returns the same kIndexEntryBytes for each entry it removes.
  return st.scoring.Index.Entries.size() < kMaxWorkedCalls && TakeMemory(st, kIndexEntryBytes);
}

std::optional<std::size_t> FindWorkedCall(const RunState& st, std::string_view key) {
  IndexSearch search = SearchIndex(st.scoring.Index.Entries, Field(key, kCallKeyLength));
  if (!search.found) return std::nullopt;
  return search.position;
}

void ResetScore(RunState& st) {
  auto& scoring = st.scoring;
  scoring.Counters = {};
  scoring.MultiplierFlags.Clear();
  // erase_if keeps the remaining entries in order, so the index needs no new sort.
  const std::size_t removed = std::erase_if(scoring.Index.Entries, [](const std::string& entry) {
    return entry[kStationListMarkAt - 1] != '*';
  });
  ReturnMemory(st, removed * kIndexEntryBytes);
  // One replace blanks all twelve flags, which lie side by side from band 1 CW; the station-list
  // mark and member number stay.
  for (auto& entry : scoring.Index.Entries)
    entry.replace(WorkedFlagAt(BandModeColumn(1, kCw)) - 1, 2 * kBandCount, 2 * kBandCount, ' ');
  // The clock shows the full time again at its next tick.
  st.operating.ShownHour = st.operating.ShownMinute = st.operating.ShownSecond = 73;
}

void DrawScoreTable(RunState& st) {
  auto& s = st.screen();
  const auto& counters = st.scoring.Counters;
  for (int band = 1; band <= kBandCount; ++band) {
    bool current = band == st.settings.Band;
    s.SetTextColour(current ? screen::Blue : screen::LightGrey);
    s.SetBackground(current ? screen::LightGrey : screen::Blue);
    screen::WriteAtPosition(s, layout::kScoreColumn, layout::ScoreBandRow(band),
                            ScoreRowText(counters, band));
  }
  screen::ClearRegion(s, layout::kQsosPerMult);
  screen::WriteAtPosition(s, {layout::kQsosPerMult.rect.x1, layout::kQsosPerMult.rect.y1},
                          Cut(QsosPerMultText(counters), layout::kQsosPerMult.Width()));
  // Set before the totals row, which is drawn in these colours too.
  SetEntryLineColours(s);
  screen::WriteAtPosition(s, layout::kScoreColumn, layout::kScoreTotalRow,
                          ScoreRowText(counters, kTotalRow));
}

void ShowNeededMults(RunState& st, std::string_view member_number) {
  long number = MemberNumberValue(member_number);
  // Only numbers 1 to 1000 can be multipliers: nothing is needed for any other.
  if (!MultiplierTable::IsMemberNumber(number)) return;
  // Two separate calls, since joining them with || would skip the SSB window once CW had drawn.
  bool cw = ShowNeededModeMults(st, number, kCw, layout::kNeededCwMults, "Needed CW mult:");
  bool ssb = ShowNeededModeMults(st, number, kSsb, layout::kNeededSsbMults, "Needed SSB mult:");
  if (cw || ssb) SetEntryLineColours(st.screen());
}

std::int32_t FinalScore(const RunState& st) {
  const auto& counters = st.scoring.Counters;
  std::int64_t product = std::int64_t{counters.At(kTotalRow, kPoints)} * counters.At(kTotalRow, kMults);
  return static_cast<std::int32_t>(product);
}

}  // namespace zvk
