#include "zvklog/entry/operating_screen.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/cw/send_keys.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/entry_line.h"
#include "zvklog/entry/operating_layout.h"
#include "zvklog/scoring/bands.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/datetime/date_time_entry.h"

namespace zvk {
namespace {

using namespace screen;
using namespace operating_layout;

// The key table of the help window; "\x18" and "\x19" are the up and down arrows.
constexpr std::array<const char*, kHelpLineCount> kHelpLines{
    "Alt+A  AUTO-CQ delay", "Alt+B  Bands \x18",     "Alt+C  CQ/S&P (QUIB)",
    "Alt+D  Check Call",    "Alt+E  Edit Log",       "  \x18    Edit Log",
    "Alt+H  Help On/Off",   "Alt+I  Inc RCVD",       "Alt+J  Inc SENT",
    "Alt+K  KB On/Off",     "Alt+L  PTT Delay",      "Alt+M  New Mode",
    "Alt+N  Set new SENT",  "Alt+Q  Exit program",   "Alt+R  Write NOTES",
    "Alt+S  Edit CW speed", "Alt+T  Edit CW MSGs",   "Alt+U  Undelete QSO",
    "Alt+V  Bands \x19",     "Alt+W  Clear QSO",      "Alt+X  Exit program",
    "Alt+Y  Delete QSO",    "Alt+0  Sending \"0\"",  "Alt+1  Sending \"1\"",
    "Alt+9  Sending \"9\"", "Alt+F1  Bands \x19",     "Alt+F2  Bands \x18",
    "Alt+F9  CW Speed \x19", "Alt+F10 CW Speed \x18", "Ctrl+C  Show mult",
    "Ctrl+D  New DATE",     "Ctrl+S  Sound On/Off",  "Ctrl+T  Set UTC",
    "        (WriteLog)",   "Ctrl+W  Clear QSO",     "Ctrl+Y  Delete QSO",
    "Ctrl+F1 New Mode",     "Ctrl+F2 New Mode",      "Ctrl+PgUp  Sent_NR \x18",
    "Ctrl+PgDwn Sent_NR \x19", "Ctrl+Enter Logging", "  QSO (no sending)",
    "Shift+Tab QUIB/VELM",  "          styles",      "F1-F10 Send CW msgs",
    " F10   CQ AutoSender", "",                      " Ins   Send STN + NR",
    " PgUp  Send STN + NR", " + =   Send \"TU\"+Own", "     and logging QSO",
    "PgDwn  Send \"TU\"+Own", "     and logging QSO", "  -    Send \"TU\"+ NR",
    "     and logging QSO", "  \\    Send \"?\"",      "  *  Half-baud send",
    " Esc Delete Stn/Rec",  "     or STOP Sending",  "",
    "Ctrl+F9 & Ctrl+F10 =", "   QRA CW speed \x19\x18",
};

constexpr const char* kHelpHeader = "PgUp \x18      PgDwn \x19";
constexpr const char* kEarlierQsoHeader = "Mc  MD  UT   Sent     Rcvd";

// The hint in row 1 once the help window or a dupe warning has used the row.
void RestoreHelpHint(Station& st) {
  ClearRegion(st.screen(), kHelpHint);
  WriteAtPosition(st.screen(), kHelpHintColumn, kHelpHint.rect.y1, "Alt+H = Help");
}

// One earlier QSO: band, mode, time, sent and received.
std::string EarlierQsoLine(const std::string& r) {
  return Copy(r, 11, 3) + " " + Copy(r, 14, 2) + " " + Copy(r, 16, 2) + ":" + Copy(r, 18, 2) +
         " " + Copy(r, 31, 8) + " " + Copy(r, 39, 8);
}

// Characters pos to pos + count - 1 of a text, as Copy gives them, without a copy.
std::string_view Slice(std::string_view s, std::size_t pos, std::size_t count) {
  return pos > s.size() ? std::string_view() : s.substr(pos - 1, count);
}

bool WorkedOnCurrentBandMode(const Station& st, const std::string& entry) {
  return WorkedOn(entry, st.op.BandModeColumn);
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

void TakeKnownExchange(Station& st, const std::string& entry) {
  std::string number(MemberNumberIn(entry));
  if (number.empty()) return;
  st.op.KnownExchangeFound = true;
  st.op.KnownExchange = Cut("ZVK-" + number, kExchangeFieldMax);
  st.op.KnownMemberNumber = Copy(st.op.KnownExchange, 5, 4);
}

void ShowDupeWarning(Station& st, const std::string& key) {
  auto& s = st.screen();
  st.op.HelpShown = false;
  st.scoring.DupeFlag = true;
  RestoreHelpHint(st);
  ClearRegion(s, kHelpWindow);
  ClearRegion(s, kDupeEarlierQso);
  s.SetTextColour(White);
  const std::string band = kBandTableName[st.settings.Band];
  const std::string mode = kModeText[st.settings.OperatingMode];
  s.Write(kEarlierQsoHeader);
  s.NewLine();
  // A QSO beyond the in-memory log's capacity is not there to show.
  const auto& records = st.log.Records;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (Slice(*it, 20, kCallKeyLength) == key && Slice(*it, 11, 3) == band && Slice(*it, 14, 2) == mode) {
      s.Write(EarlierQsoLine(*it));
      break;
    }
  }
  ClearRegion(s, kDupeMarker);
  s.Write(" DUPE");
}

}  // namespace

void DrawOperatingScreen(Station& st) {
  auto& s = st.screen();
  const bool writelog = st.settings.Mode == LoggingMode::WriteLog;
  ClearRegion(s, kWholeScreen);
  WriteAtPosition(s, kHelpHintColumn, kHelpHint.rect.y1, "Alt+H = HELP");
  ClearRegion(s, kMainArea);

  s.SetWindow(1, 1, kColumns, kRows);
  DrawFrame(s, kScoreFrame, LightGrey);
  WriteAtPosition(s, kScoreHeader, "Band    QSOs:    Pts Mult");
  WriteAtPosition(s, kScoreModeHeader, "CW  SSB");
  for (int band = 1; band <= kBandCount; ++band)
    WriteAtPosition(s, kBandNameColumn, ScoreBandRow(band), kBandShortName[band]);

  WriteAtPosition(s, kQsosPerMultLabel, "QSOs");
  WriteAtPosition(s, kPerMultLabel, "per Mult");
  if (writelog) {
    s.SetTextColour(White);
    WriteAtPosition(s, kWriteLogLabel, "WRITELOG mode");
    s.SetTextColour(LightGrey);
  } else {
    WriteAtPosition(s, kRateLabel, "Rate:     QSOs/Hour");
  }

  s.SetWindow(1, 1, kColumns, kRows);
  DrawFrame(s, kLogFrame, LightGrey);
  WriteAtPosition(s, kLogHeader, "Mc  Md  UT      Station     Sent     Rec      Pts Mult");
  WriteAtPosition(s, kLogTitle, " " + st.settings.OwnCall + " log: ");

  ClearRegion(s, kScoreTotalLabel);
  s.Write("TOTAL");

  s.SetTextColour(kClubMarkText);
  s.SetBackground(kClubMarkBackground);
  WriteAtPosition(s, kClubMarkZavikon, " ZAVIKON ");
  WriteAtPosition(s, kClubMarkContest, " CONTEST ");
  WriteAtPosition(s, kClubMarkClub, " CLUB ");

  ShowOperatingMode(st, st.settings.OperatingMode);
  DrawScoreTable(st);
  ClearRegion(s, kStatusLine);
  ClearRegion(s, kEntryLine);
  s.Write(std::string(" ") + kBandTableName[st.settings.Band] + " " +
          kModeText[st.settings.OperatingMode] + "   :  :");
}

void ClearStatusArea(Station& st, int mode) {
  ClearRegion(st.screen(), mode == kCw ? kStatusArea : kStatusArea.In(Blue, kStatusArea.text));
  st.screen().SetBackground(LightGrey);
}

void ShowOperatingMode(Station& st, int mode) {
  auto& s = st.screen();
  const bool cw = mode == kCw;
  WriteAt(s, kModeField, kModeText[cw ? kCw : kSsb]);
  ClearStatusArea(st, mode);
  ClearRegion(s, kFunctionKeyRows);
  if (cw && st.settings.Mode != LoggingMode::WriteLog) {
    DrawFunctionKeyBar(s);
    ShowStyleLabel(st, st.keyer.Style);
    ShowKeyModeLabel(st, false);
    ChangeSpeed(st, SpeedChange::None);
  } else {
    st.keyer.HalfBaudFlag = false;
  }
  s.SetBackground(LightGrey);
  st.op.EndCode = kQsoRestart;
}

void UpdateClock(Station& st) {
  auto& s = st.screen();
  auto& op = st.op;
  const platform::UtcDateTime now = st.platform().clock.NowUtc();
  SetEntryLineColours(s);
  if (now.hour != op.ShownHour) {
    if (now.hour == 0) ReadSystemDate(st);
    op.ShownHour = now.hour;
    st.datetime.QsoHour = ZeroPad(now.hour, 2);
    WriteAt(s, kHourField, st.datetime.QsoHour);
  }
  if (now.minute != op.ShownMinute) {
    op.ShownMinute = now.minute;
    st.datetime.QsoMinute = ZeroPad(now.minute, 2);
    st.scoring.Rate.BucketIndex = now.minute % 10 + 1;
    st.scoring.Rate.Column = now.minute / 10 + 1;
    UpdateRate(st);
    SetEntryLineColours(s);
    WriteAt(s, kMinuteField, st.datetime.QsoMinute);
  }
  if (now.second != op.ShownSecond) {
    op.ShownSecond = now.second;
    WriteAt(s, kSecondField, ZeroPad(now.second, 2));
  }
  PlaceCursor(st);
}

// The dupe flag goes with the marker, so a call cut below two characters is
// no longer a dupe.
void ForgetTypedCallLookup(Station& st) {
  auto& s = st.screen();
  ClearRegion(s, kMarkerCleared);
  if (!st.op.HelpShown) ClearRegion(s, kPartialMatches);
  ClearRegion(s, kNeededMults);
  st.op.KnownExchange.clear();
  st.op.KnownExchangeFound = false;
  st.scoring.DupeFlag = false;
}

void CheckTypedCall(Station& st) {
  auto& s = st.screen();
  auto& op = st.op;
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

void ListCallInLog(Station& st) {
  auto& s = st.screen();
  const std::string key = Field(st.entry.CallField, 8);
  bool first = true;
  for (const std::string& record : st.log.Records) {
    if (Slice(record, 20, 8) != key) continue;
    if (first) {
      first = false;
      if (st.op.HelpShown) {
        st.op.HelpShown = false;
        RestoreHelpHint(st);
        ClearRegion(s, kHelpWindow.In(Blue, LightGrey));
      }
      ClearRegion(s, kEarlierQsos);
      s.Write(kEarlierQsoHeader);
      s.NewLine();
    }
    s.SetTextColour(White);
    s.Write(EarlierQsoLine(record));
    s.NewLine();
  }
  SetEntryLineColours(s);
  PlaceCursor(st);
}

const char* HelpLine(int n) { return (n >= 1 && n <= kHelpLineCount) ? kHelpLines[n - 1] : ""; }

void OpenHelp(Station& st) {
  ClearRegion(st.screen(), kHelpLeftOfWindow);
  st.op.HelpShown = true;
  st.op.HelpPage = 0;
  DrawHelpPage(st);
}

void DrawHelpPage(Station& st) {
  auto& s = st.screen();
  ClearRegion(s, kHelpHeaderArea);
  s.Write(kHelpHeader);
  ClearRegion(s, kHelpWindow);
  for (int row = 0; row < kHelpPageLines; ++row)
    WriteAtPosition(s, kHelpWindow.rect.x1, kHelpWindow.rect.y1 + row,
                    HelpLine(st.op.HelpPage + row + 1));
  SetEntryLineColours(s);
}

void CloseHelp(Station& st) {
  auto& s = st.screen();
  st.op.HelpShown = false;
  RestoreHelpHint(st);
  ClearRegion(s, kHelpBelowMatches);
  s.SetBackground(LightGrey);
  CheckTypedCall(st);
}

void PageHelp(Station& st, int direction) {
  int& page = st.op.HelpPage;
  if (direction < 0 && page > 14) {
    page -= 15;
  } else if (direction > 0 && page < 44) {
    page += 15;
  } else {
    return;
  }
  DrawHelpPage(st);
}

void PageHelpInTimeEntry(Station& st, int direction) {
  int& page = st.op.HelpPage;
  const int before = page;
  if (direction > 0) {
    if (page < 2 * kHelpPageLines) page = page < kHelpPageLines ? kHelpPageLines : 2 * kHelpPageLines;
  } else {
    page = page == 2 * kHelpPageLines ? kHelpPageLines : 0;
  }
  if (page != before) DrawHelpPage(st);
}

}  // namespace zvk
