#include "zvklog/entry/typing_check.h"

#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/entry/earlier_qsos.h"
#include "zvklog/entry/help_window.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

using namespace screen;
using namespace operating_layout;

bool WorkedOnCurrentBandMode(const RunState& st, const std::string& entry) {
  return WorkedOn(entry, st.operating.BandModeColumn);
}

// Whether text holds sub at index at; a plain loop, as both are a few characters long.
bool HoldsAt(std::string_view text, std::size_t at, std::string_view sub) {
  if (at + sub.size() > text.size()) return false;
  for (std::size_t i = 0; i < sub.size(); ++i)
    if (text[at + i] != sub[i]) return false;
  return true;
}

// Where a typed text of two characters or more may begin in the call key.
constexpr std::size_t kCallPartStarts = kCallKeyLength - 1;

// Whether one of the call part's first characters may be c: a quick test of
// eight characters at once, so that most entries need no closer look. The
// typing check walks the whole index on every typed character.
bool CallPartMayHold(std::string_view entry, char c) {
  if (entry.size() < kCallPartStarts) return true;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  std::uint64_t word;
  std::memcpy(&word, entry.data(), sizeof word);
  const std::uint64_t diff = word ^ (kOnes * static_cast<std::uint8_t>(c));
  if (((diff - kOnes) & ~diff & kHighs) != 0) return true;
  for (std::size_t at = sizeof word; at < kCallPartStarts; ++at)
    if (entry[at] == c) return true;
  return false;
}

// The typed text begins in the entry's call key, or the first occurrence of
// the typed text and a blank is the member number stored in the entry.
bool IndexEntryMatches(std::string_view entry, std::string_view typed,
                       std::string_view typed_blank) {
  if (CallPartMayHold(entry, typed[0]))
    for (std::size_t at = 0; at < kCallPartStarts; ++at)
      if (HoldsAt(entry, at, typed)) return true;
  constexpr std::size_t member = kEntryMemberNumberAt - 1;
  return entry.size() > member && entry[member] == typed[0] && HoldsAt(entry, member, typed_blank) &&
         Pos(typed_blank, entry) == kEntryMemberNumberAt;
}

void TakeKnownExchange(RunState& st, const std::string& entry) {
  std::string number(MemberNumberIn(entry));
  if (number.empty()) return;
  st.operating.KnownExchangeFound = true;
  const std::string known = Cut("ZVK-" + number, kExchangeFieldMax);
  st.operating.KnownMemberNumber = Copy(known, 5, 4);
  // A trainee copies what the station sends unless the fill is asked for.
  if (IsTraining(st) && !st.training.settings.fill) return;
  st.operating.KnownExchange = known;
}

void ShowDupeWarning(RunState& st, const std::string& key) {
  auto& s = st.screen();
  st.operating.HelpShown = false;
  st.scoring.DupeFlag = true;
  RestoreHelpHint(st);
  ClearRegion(s, kHelpWindow);
  ClearRegion(s, kDupeEarlierQso);
  s.SetTextColour(White);
  s.Write(kEarlierQsoHeader);
  s.NewLine();
  // A QSO beyond the in-memory log's capacity is not there to show.
  const auto& qsos = st.log.Qsos;
  for (auto it = qsos.rbegin(); it != qsos.rend(); ++it) {
    if (CallPrefix(*it, kCallKeyLength) == key && it->band == st.settings.Band &&
        it->mode == st.settings.OperatingMode) {
      s.Write(EarlierQsoLine(*it));
      break;
    }
  }
  ClearRegion(s, kDupeMarker);
  s.Write(" DUPE");
}

}  // namespace

// The dupe flag goes with the marker, so a call cut below two characters is
// no longer a dupe.
void ForgetTypedCallLookup(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, kMarkerCleared);
  if (!st.operating.HelpShown) ClearRegion(s, kPartialMatches);
  ClearRegion(s, kNeededMults);
  st.operating.KnownExchange.clear();
  st.operating.KnownExchangeFound = false;
  st.scoring.DupeFlag = false;
}

void CheckTypedCall(RunState& st) {
  auto& s = st.screen();
  auto& op = st.operating;
  const std::string& typed = st.entry.CallField;
  ForgetTypedCallLookup(st);

  if (typed.size() < 2) {
    st.entry.AutoFillExchange = true;
  } else {
    const std::string key = Field(typed, kCallKeyLength);
    const std::string typed_blank = typed + " ";
    const std::string* exact = nullptr;
    int matches = 0;
    for (const std::string& entry : st.scoring.Index.Entries) {
      if (!IndexEntryMatches(entry, typed, typed_blank)) continue;
      if (matches < kPartialMatchesShown && !op.HelpShown) {
        s.SetTextColour(WorkedOnCurrentBandMode(st, entry) ? LightRed : LightGrey);
        WriteAtPosition(s, PartialMatchPlace(matches), CallKeyOf(entry));
      }
      if (matches < kPartialMatchesShown) ++matches;
      if (CallKeyOf(entry) == key) exact = &entry;
    }
    if (exact) {
      TakeKnownExchange(st, *exact);
      if (WorkedOnCurrentBandMode(st, *exact)) ShowDupeWarning(st, key);
    }
  }
  SetEntryLineColours(s);
  SelectCallField(s, false);
  s.GotoXY(st.entry.FieldCursor, 1);
}

}  // namespace zvk
