/*
 * Turns the station's settings into the tag lines that open the log and the summary. One builder
 * makes the lines both share, in a fixed order; the log puts two more in front, and a flag decides
 * whether empty address lines stay. The write functions put such a header in place of the whole
 * .LOG or .SUM file.
 */
#include "zvklog/log/log_header.h"

#include "common/text_file.h"
#include "zvklog/log/log_file.h"

namespace zvk {
namespace {

std::vector<std::string> EntrantLines(const RunState& st, bool empty_address_lines) {
  const auto& settings = st.settings;
  std::vector<std::string> lines{
      "CONTEST: " + st.logging.ContestName,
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

}  // namespace

std::vector<std::string> LogHeaderLines(const RunState& st) {
  std::vector<std::string> lines{"START-OF-LOG: 2.0", "CREATED-BY: NOVALT software"};
  auto entrant = EntrantLines(st, true);
  lines.insert(lines.end(), entrant.begin(), entrant.end());
  return lines;
}

std::vector<std::string> SummaryHeaderLines(const RunState& st) { return EntrantLines(st, false); }

// Leaves a log of header lines alone: QSO lines have to be written after it, or by a rebuild that
// takes LogHeaderLines itself.
void WriteLogHeader(RunState& st) { ReplaceFileDurably(StationFile(st, ".LOG"), LogHeaderLines(st)); }

void WriteSummaryHeader(RunState& st) {
  ReplaceFileDurably(StationFile(st, ".SUM"), SummaryHeaderLines(st));
}

}  // namespace zvk
