#include "zvklog/log/existing_log.h"

#include <array>
#include <optional>
#include <string>

#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "zvklog/log/log_file.h"
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/setting_values.h"

namespace zvk {
namespace {


using namespace screen;

constexpr std::size_t kHeaderLineMax = 62;
constexpr std::size_t kContestNameMax = 62;

struct HeaderReading {
  RunState& st;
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
  TakeChecked(r.st.logging.ContestName, value, kContestNameMax, IsPlainTextChar);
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

void AskToGoOnWithoutLog(RunState& st) {
  st.screen().Write(st.settings.OwnCall + ".log is not found. OK?");
  for (;;) {
    Key key = ReadKey(st.ui);
    if (key == Key::AltX) {
      ResetScreenAndEnd(st.screen());
    }
    if (key == Key::Enter || key == Key::Char('Y') || key == Key::Char('y')) return;
  }
}

}  // namespace

void CheckExistingLog(RunState& st) {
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

}  // namespace zvk
