/*
 * Builds the ADIF text: header lines go straight to a TextFileWriter, while a QSO record is split
 * into its fields and returned as one string for the caller to write. The header comes in three
 * calls, which the caller must keep in order: the opening lines, a contest line for each name
 * found, then the source line with the end mark.
 */
#include "cabadif/adif_writer.h"

#include <algorithm>
#include <charconv>

#include "cabadif/cabrillo_line.h"

namespace zvk::cabadif {

namespace {

// Appends one item: "<", the name, ":", the value's length, ">" and the value.
void AppendAdifItem(std::string& out, std::string_view name, std::string_view value) {
  out += '<';
  out += name;
  out += ':';
  // The length counts bytes of the value as written; a reader takes exactly that many, so the
  // value itself needs no escaping.
  out += std::to_string(value.size());
  out += '>';
  out += value;
}

}  // namespace

std::optional<std::string> MegahertzText(std::string_view kilohertz) {
  if (kilohertz.empty() || !std::all_of(kilohertz.begin(), kilohertz.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  unsigned long long khz = 0;
  if (std::from_chars(kilohertz.data(), kilohertz.data() + kilohertz.size(), khz).ec != std::errc())
    return std::nullopt;  // more digits than a number holds
  std::string text = std::to_string(khz / 1000);
  // Adding 1000 keeps leading zeros: 14025 leaves 25, which becomes "1025" and then "025", giving
  // "14.025". For 1800 the "800" loses its trailing zeros and gives "1.8"; for 14000 nothing is
  // left and the point is omitted too.
  std::string decimals = std::to_string(khz % 1000 + 1000).substr(1);  // three digits
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "." + decimals;
  return text;
}

std::string HeaderText(std::string_view text) {
  std::string safe(text);
  std::erase(safe, '<');
  std::replace_if(safe.begin(), safe.end(), IsControlChar, ' ');
  return safe;
}

void WriteAdifHeader(TextFileWriter& out) {
  out.WriteLine("ADIF export from CABRILLO format.");
  out.WriteLine("Made by cabadif, the Cabrillo to ADIF converter of zvklog.");
  out.WriteLine("");
}

void WriteContestLine(TextFileWriter& out, std::string_view contest) {
  out.WriteLine("Contest: " + HeaderText(contest));
}

void WriteAdifHeaderEnd(TextFileWriter& out, std::string_view input_file_name) {
  out.WriteLine("Sourse :\"" + HeaderText(input_file_name) + "\"");
  out.WriteLine("");
  out.WriteLine("<EOH>");
}

std::string AdifRecordLines(std::string_view record_text) {
  QsoFields f = SplitRecordText(record_text);
  std::string lines;
  lines.reserve(256);  // a whole record of the longest fields
  auto item = [&lines](std::string_view name, std::string_view value, std::string_view after) {
    AppendAdifItem(lines, name, value);
    lines += after;
  };
  item("CALL", f.call, " ");
  item("QSO_DATE", f.date, " ");
  item("TIME_ON", f.time, " ");
  item("TIME_OFF", f.time, "\r\n");
  // A frequency that is not all digits gives no FREQ item, while BAND is still written, with
  // length 0 when empty.
  if (auto megahertz = MegahertzText(f.frequency)) item("FREQ", *megahertz, " ");
  item("BAND", f.band, " ");
  item("MODE", f.mode, " ");
  item("RST_SENT", f.report, " ");
  item("RST_RCVD", f.report, "\r\n");
  item("NR_SENT", f.sent, " ");
  item("NR_RCVD", f.received, " ");
  if (!f.qth.empty()) item("QTH", f.qth, " ");
  lines += "<QSL_SENT:1>N <QSL_RCVD:1>N\r\n<EOR>\r\n";
  return lines;
}

}  // namespace zvk::cabadif
