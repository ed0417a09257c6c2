#include "cabadif/adif_writer.h"

#include <algorithm>

#include "cabadif/cabrillo_line.h"
#include "common/text.h"

namespace zvk::cabadif {

std::string AdifItem(std::string_view name, std::string_view value) {
  std::string item = "<";
  item += name;
  item += ':';
  item += std::to_string(value.size());
  item += '>';
  item += value;
  return item;
}

std::optional<std::string> MegahertzText(std::string_view kilohertz) {
  if (kilohertz.empty() || !std::all_of(kilohertz.begin(), kilohertz.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  long khz = NumberOrZero(kilohertz);
  std::string text = std::to_string(khz / 1000);
  std::string decimals = ZeroPad(khz % 1000, 3);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "." + decimals;
  return text;
}

std::string HeaderText(std::string_view text) {
  std::string safe(text);
  std::erase(safe, '<');
  return safe;
}

void WriteAdifHeader(TextFileWriter& out) {
  out.WriteLine("ADIF export from CABRILLO format.");
  out.WriteLine("Made by cabadif, the Cabrillo to ADIF converter of zvklog.");
  out.WriteLine("");
}

void WriteAdifHeaderEnd(TextFileWriter& out, std::string_view input_file_name) {
  out.WriteLine("Sourse :\"" + HeaderText(input_file_name) + "\"");
  out.WriteLine("");
  out.WriteLine("<EOH>");
}

std::string AdifRecordLines(std::string_view record_text) {
  QsoFields f = SplitRecordText(record_text);
  std::string lines;
  lines += AdifItem("CALL", f.call) + ' ' + AdifItem("QSO_DATE", f.date) + ' ' +
           AdifItem("TIME_ON", f.time) + ' ' + AdifItem("TIME_OFF", f.time) + "\r\n";
  if (auto megahertz = MegahertzText(f.frequency)) lines += AdifItem("FREQ", *megahertz) + ' ';
  lines += AdifItem("BAND", f.band) + ' ' + AdifItem("MODE", f.mode) + ' ' +
           AdifItem("RST_SENT", f.report) + ' ' + AdifItem("RST_RCVD", f.report) + "\r\n";
  lines += AdifItem("NR_SENT", f.sent) + ' ' + AdifItem("NR_RCVD", f.received);
  if (!f.qth.empty()) lines += ' ' + AdifItem("QTH", f.qth);
  lines += " <QSL_SENT:1>N <QSL_RCVD:1>N\r\n";
  lines += "<EOR>\r\n";
  return lines;
}

void WriteAdifRecord(TextFileWriter& out, std::string_view record_text) {
  out.Write(AdifRecordLines(record_text));
}

}  // namespace zvk::cabadif
