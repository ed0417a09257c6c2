#include "zvklog/log/log_header.h"

#include <array>
#include <cerrno>
#include <optional>

#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "zvklog/entry/entry_line.h"
#include "zvklog/entry/operating_layout.h"
#include "zvklog/log/closing_layout.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/scoring/bands.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/setup/setup_layout.h"
#include "zvklog/startup/config.h"
#include "zvklog/startup/setting_values.h"

namespace zvk {
namespace {

using namespace screen;

constexpr std::size_t kHeaderLineMax = 62;
constexpr std::size_t kContestNameMax = 62;

// --- Reading an existing log's header -------------------------------------

struct HeaderReading {
  Station& st;
  std::size_t address_lines = 0;
};

// Takes a header value; true when it counts as a loaded setup value.
using TakeHeaderValue = bool (*)(HeaderReading&, const std::string&);

struct HeaderKey {
  const char* key;
  std::size_t min_length;
  bool at_line_start;
  TakeHeaderValue take;
};

// Takes value, cut to max, into text when every character is one that
// accepts takes; true when taken. Every header value is held to what the
// dialog that edits it would accept (for values no dialog edits: no control
// character), so that a damaged header counts as missing rather than being
// carried into the new log, the summary and the screen.
bool TakeChecked(std::string& text, const std::string& value, std::size_t max,
                 bool (*accepts)(std::uint8_t)) {
  std::string checked = Cut(value, max);
  if (!HoldsOnly(checked, accepts)) return false;
  text = std::move(checked);
  return true;
}

bool TakeContest(HeaderReading& r, const std::string& value) {
  TakeChecked(r.st.files.ContestName, value, kContestNameMax, IsPlainTextChar);
  return false;
}

// The header's call replaces the typed one only when it is a call sign the
// Station dialog would take and names the same files: a call of another base
// name would leave this log unread.
bool TakeCallsign(HeaderReading& r, const std::string& value) {
  auto call = StoredCallSign(value);
  if (!call || LogBaseName(*call) != LogBaseName(r.st.settings.OwnCall)) return false;
  r.st.settings.OwnCall = *call;
  return true;
}

bool TakeMemberNumber(HeaderReading& r, const std::string& value) {
  auto& settings = r.st.settings;
  if (!TakeChecked(settings.MemberNumber, value, kMemberNumberMax, IsDigitChar)) return false;
  settings.IsMember = true;
  settings.SentNumber = "ZVK-" + settings.MemberNumber;
  return false;
}

bool TakeSection(HeaderReading& r, const std::string& value) {
  return TakeChecked(r.st.settings.Rda, UpCaseText(value), kEntrantTextMax, IsRdaChar);
}

bool TakeCategory(HeaderReading& r, const std::string& value) {
  return TakeChecked(r.st.settings.Category, value, kCategoryMax, IsPlainTextChar);
}

bool TakeName(HeaderReading& r, const std::string& value) {
  return TakeChecked(r.st.settings.Name, value, kEntrantTextMax, IsNameChar);
}

bool TakeEmail(HeaderReading& r, const std::string& value) {
  return TakeChecked(r.st.settings.Email, value, kEntrantTextMax, IsEmailChar);
}

bool TakeAddress(HeaderReading& r, const std::string& value) {
  auto& lines = r.st.settings.Address;
  if (r.address_lines >= lines.size()) return false;
  if (!TakeChecked(lines[r.address_lines], value, kEntrantTextMax, IsAddressChar)) return false;
  return ++r.address_lines == 1;
}

bool TakeClub(HeaderReading& r, const std::string& value) {
  TakeChecked(r.st.settings.Club, value, kEntrantTextMax, IsPlainTextChar);
  return false;
}

// Tested in this order, each independently of the others.
constexpr std::array<HeaderKey, 9> kHeaderKeys{{
    {"CONTEST:", 3, false, TakeContest},
    {"CALLSIGN:", 4, false, TakeCallsign},
    {"ZVK-NUMBER", 1, false, TakeMemberNumber},
    {"SECTION ", 2, false, TakeSection},
    {"CATEGORY:", 2, false, TakeCategory},
    {"NAME:", 2, true, TakeName},
    {"E-MAIL:", 2, false, TakeEmail},
    {"ADDRESS:", 2, false, TakeAddress},
    {"CLUB:", 3, false, TakeClub},
}};

// The value of a header line starts two characters after its first colon;
// a line without a colon has none.
std::optional<std::string> HeaderValue(const std::string& line) {
  std::size_t colon = Pos(":", line);
  if (colon == 0) return std::nullopt;
  return Copy(line, colon + 2, line.size());
}

void ReadHeaderLine(HeaderReading& r, const std::string& line) {
  auto value = HeaderValue(line);
  if (!value) return;
  for (const auto& key : kHeaderKeys) {
    std::size_t at = Pos(key.key, line);
    if (at == 0 || (key.at_line_start && at != 1)) continue;
    if (value->size() < key.min_length) continue;
    if (key.take(r, *value)) ++r.st.startup.LoadedValueCount;
  }
}

void AskToGoOnWithoutLog(Station& st) {
  st.screen().Write(st.settings.OwnCall + ".log is not found. OK?");
  for (;;) {
    Key key = ReadKey(st.ui);
    if (key == Key::AltX) {
      ResetScreenAndEnd(st.screen());
    }
    if (key == Key::Enter || key == Key::Char('Y') || key == Key::Char('y')) return;
  }
}

// --- Header lines ---------------------------------------------------------

std::vector<std::string> EntrantLines(const Station& st, bool empty_address_lines) {
  const auto& settings = st.settings;
  std::vector<std::string> lines{
      "CONTEST: " + st.files.ContestName,
      "CALLSIGN: " + settings.OwnCall,
      // A station that sends serial numbers has no member number to show.
      "ZVK-NUMBER: " + (settings.IsMember ? settings.MemberNumber : std::string()),
      "SECTION (RDA): " + settings.Rda,
      "CATEGORY: " + settings.Category,
      "NAME: " + settings.Name,
      "E-MAIL: " + settings.Email,
  };
  for (const auto& address : settings.Address)
    if (empty_address_lines || !address.empty()) lines.push_back("ADDRESS: " + address);
  lines.push_back("CLUB: " + settings.Club);
  lines.push_back("EQUIPMENT: ");
  lines.push_back("ANTENNAE: ");
  lines.push_back("SOAPBOX: ");
  return lines;
}

// --- Score table ------------------------------------------------------------

// A number right-aligned in a field; a longer number is written in full.
std::string Number(std::int64_t n, std::size_t width) { return PadLeft(std::to_string(n), width); }

const std::string kTableRule(34, '-');

// --- Quit -----------------------------------------------------------------

constexpr std::string_view kGreeting = "GOOD LUCK IN THE CONTEST !";

void ShowClosingScreen(Station& st) {
  auto& s = st.screen();
  using namespace closing_layout;
  ClearRegion(s, kClosingScreen);
  s.SetBackground(kClubMarkBackground);
  WriteAtPosition(s, kClubMarkZavikon, " ZAVIKON ");
  WriteAtPosition(s, kClubMarkContest, " CONTEST ");
  WriteAtPosition(s, kClubMarkClub, " CLUB ");
  s.SetBackground(kClosingScreen.background);
  auto& random = st.platform().random;
  int x = kGreetingFirstPlace.column + static_cast<int>(random.Next(kGreetingColumns));
  int y = kGreetingFirstPlace.row + static_cast<int>(random.Next(kGreetingRows));
  s.GotoXY(x, y);
  for (char c : kGreeting) {
    s.WriteChar(static_cast<std::uint8_t>(c));
    Delay(st.ui, platform::Milliseconds(10));
  }
  s.SetTextColour(kSummaryNoteText);
  WriteAtPosition(s, kSummaryNote, "Writing summary file...");
}

// The frame line that the quit question covered.
void RestoreQuitFrameLine(Station& st) {
  auto& s = st.screen();
  OpenRegion(s, operating_layout::kLogFrameBottomRight);
  s.Write(std::string(47, static_cast<char>(glyph::kSingleHorizontal)));
  s.WriteChar(glyph::kSingleBottomRight);
  SetEntryLineColours(s);
}

}  // namespace

void CheckExistingLog(Station& st) {
  auto& s = st.screen();
  ClearRegion(s, setup_layout::kCheckingLogLine);
  TextLineReader log(StationFile(st, ".LOG"), kHeaderLineMax);
  if (!log.IsOpen()) {
    // A log that is there but cannot be read must not be replaced unread.
    if (log.IsRefused()) log.ThrowOpenFailure();
    AskToGoOnWithoutLog(st);
  } else {
    st.startup.ExistingLogFound = true;
    ++st.startup.LoadedValueCount;
    s.Write("Checking " + st.settings.OwnCall + " log...");
    HeaderReading reading{st};
    for (std::string line; log.Next(line);) {
      ReadHeaderLine(reading, line);
      if (Pos("QSO:", line) != 0) break;
    }
  }
  ClearRegion(s, setup_layout::kCheckingLogLine);
}

std::vector<std::string> LogHeaderLines(const Station& st) {
  std::vector<std::string> lines{"START-OF-LOG: 2.0", "CREATED-BY: NOVALT software"};
  auto entrant = EntrantLines(st, true);
  lines.insert(lines.end(), entrant.begin(), entrant.end());
  return lines;
}

std::vector<std::string> SummaryHeaderLines(const Station& st) { return EntrantLines(st, false); }

std::vector<std::string> ScoreTableLines(const Station& st, bool with_trailer) {
  const auto& counters = st.scoring.Counters;
  std::vector<std::string> lines;
  if (with_trailer) lines.push_back("END-OF-LOG:");
  lines.insert(lines.end(), {"", "SCORE TABLE:", kTableRule, "Band         QSOs:   Points  Mults",
                             "           CW   SSB", kTableRule});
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
  lines.push_back("Total" + Number(cw, 8) + Number(ssb, 6) + Number(points, 7) + Number(mults, 7));
  lines.push_back(kTableRule);
  lines.push_back("");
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

void WriteLogHeader(Station& st) { ReplaceFileDurably(StationFile(st, ".LOG"), LogHeaderLines(st)); }

void WriteSummaryHeader(Station& st) {
  ReplaceFileDurably(StationFile(st, ".SUM"), SummaryHeaderLines(st));
}

void AppendScoreTable(Station& st, const std::filesystem::path& file, bool with_trailer) {
  AppendLinesDurably(file, ScoreTableLines(st, with_trailer));
}

void QuitDialog(Station& st) {
  auto& s = st.screen();
  ClearRegion(s, operating_layout::kQuitQuestion);
  s.Write("   Do you really want to quit?  (Y/N)");
  Key key = UpCase(ReadKey(st.ui));
  if (key != Key::Char('Y')) {
    RestoreQuitFrameLine(st);
    return;
  }
  ShowClosingScreen(st);
  SaveConfig(st);
  AppendScoreTable(st, StationFile(st, ".LOG"), true);
  AppendScoreTable(st, StationFile(st, ".SUM"), false);
  Delay(st.ui, platform::Milliseconds(6 * st.settings.CalibrationFactor));
  ResetScreenAndEnd(s);
}

}  // namespace zvk
