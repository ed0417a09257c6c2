#include "zvklog/scoring/dxcc.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/model/station_files.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

constexpr std::size_t kCallMax = 11;
// The home-country rule in the list's own notation; never matched, since the
// list is consulted only for calls outside the home country.
constexpr std::array<const char*, 6> kBuiltInEntries{"7 R1AN,", "1 R1FJ,", "1 R1MV,",
                                                     "2 R9-0,", "1 R2F,",  "1 R1-6,"};
// Only this much of an entry's prefix text, from character 3, is examined.
constexpr std::size_t kPrefixTextMax = 78;

// How the analysis of the other station and of the own station differ.
struct AnalysisRules {
  std::size_t unsuffixed_length;  // characters analysed when no suffix applies
  std::size_t first_suffix_slash; // lowest position of a "/" that starts a suffix
  std::size_t suffix_max;         // suffix characters kept
  std::size_t prefix_width;       // prefix width in the list lookup
};
constexpr AnalysisRules kOtherStationRules{4, 5, 4, 4};
constexpr AnalysisRules kOwnStationRules{kCallMax, 6, kCallMax, 8};

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Begins with "R", or with "U" and one of 0-4, 6, 8, 9, A-I.
bool IsHomeCountryBase(std::string_view base) {
  if (base.starts_with('R')) return true;
  if (base.size() < 2 || base[0] != 'U') return false;
  char second = base[1];
  return (second >= '0' && second <= '4') || second == '6' || second == '8' || second == '9' ||
         (second >= 'A' && second <= 'I');
}

// The text to analyse: a portable suffix of 2 or 3 characters (not QRP or
// MM) after a "/" far enough into the call, else the call's first characters.
std::string AnalysedBase(std::string_view call, const AnalysisRules& rules) {
  std::string base = Copy(call, 1, rules.unsuffixed_length);
  std::size_t slash = Pos("/", call);
  if (slash < rules.first_suffix_slash) return base;
  std::string suffix;
  for (std::size_t i = slash; i < call.size() && IsLetterOrDigit(call[i]); ++i)
    if (suffix.size() < rules.suffix_max) suffix.push_back(call[i]);
  if ((suffix.size() == 2 || suffix.size() == 3) && suffix != "QRP" && suffix != "MM") return suffix;
  return base;
}

// Home-country groups: '7' for R1A, else the last call-area digit after the
// first character decides ('1' for 1-6, '2' for 0, 7-9), '1' without one.
char HomeCountryGroup(std::string_view base) {
  if (base.starts_with("R1A")) return '7';
  char group = '1';
  for (std::size_t i = 1; i < base.size(); ++i) {
    char c = base[i];
    if (c >= '1' && c <= '6') group = '1';
    if (c == '0' || (c >= '7' && c <= '9')) group = '2';
  }
  return group;
}

struct CallGroup {
  char group;
  bool home_country;
};

CallGroup AnalyseWithRules(const RunState& st, std::string_view call, const AnalysisRules& rules) {
  std::string base = AnalysedBase(Cut(call, kCallMax), rules);
  if (!IsHomeCountryBase(base))
    return {LookupPrefix(st, base, rules.prefix_width).value_or('1'), false};
  return {HomeCountryGroup(base), true};
}

void ShowUnreadDxccMessage(RunState& st, NotOpened why) {
  auto& s = st.screen();
  const auto& box = setup_layout::kMissingDxccBox;
  screen::ClearRegion(s, box);
  s.WriteLine("  " + UnreadFileNotice("DXCC.lst", why));
  s.WriteLine("     (needed for detecting");
  s.WriteLine("   QSO points and multipliers");
  s.WriteLine("     in Zavikon the Contest)");
  s.WriteLine("  OK ?     Any key to continue,");
  s.Write("           \"Alt+X\" to EXIT...");
  SoundQueryAlert(st, true);
  // The box goes, the banner it stood on shows again.
  screen::ClearRegion(s, box.In(setup_layout::kBanner.background, setup_layout::kBanner.text));
}

}  // namespace

std::vector<std::string> BuildDxccList(const std::vector<std::string>& file_lines) {
  std::vector<std::string> list(kBuiltInEntries.begin(), kBuiltInEntries.end());
  for (const auto& line : file_lines) {
    if (list.size() >= kMaxDxccEntries) break;
    list.push_back(Cut(Cut(line, kDxccEntryMax) + ",", kDxccEntryMax));
  }
  return list;
}

void LoadDxccList(RunState& st) {
  TextLineReader reader(FolderFile(st, "DXCC.lst"), kDxccEntryMax);
  if (!reader.IsOpen()) {
    st.scoring.DxccList = BuildDxccList({});
    ShowUnreadDxccMessage(st, reader.WhyNotOpen());
    return;
  }
  // Only the lines that fit into the list after the built-in entries are read.
  st.scoring.DxccList = BuildDxccList(ReadLines(reader, kMaxDxccEntries - kBuiltInEntries.size()));
}

std::optional<char> LookupPrefix(const RunState& st, std::string_view base, std::size_t prefix_width) {
  for (const auto& entry : st.scoring.DxccList) {
    if (entry.size() <= 2) continue;
    std::string_view prefixes = std::string_view(entry).substr(2, kPrefixTextMax);
    std::size_t comma = prefixes.find(',');
    while (comma != std::string_view::npos) {
      std::string_view prefix = prefixes.substr(0, std::min(comma, prefix_width));
      if (!prefix.empty() && base.starts_with(prefix)) return entry[0];
      prefixes.remove_prefix(comma + 1);
      // The list ends at an empty prefix, one that begins with a blank, or one without a comma.
      comma = prefixes.find(',');
      if (comma == 0 || prefixes.starts_with(' ')) break;
    }
  }
  return std::nullopt;
}

void AnalyseCall(RunState& st, std::string_view call) {
  st.scoring.OtherPointsGroup = AnalyseWithRules(st, call, kOtherStationRules).group;
}

void AnalyseOwnCall(RunState& st) {
  CallGroup own = AnalyseWithRules(st, st.settings.OwnCall, kOwnStationRules);
  st.scoring.OwnPointsGroup = own.group;
  if (own.home_country) st.scoring.OwnIsHomeCountry = true;
}

}  // namespace zvk
