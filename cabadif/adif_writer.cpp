#include "cabadif/adif_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "cabadif/cabrillo_line.h"
#include "common/text.h"

namespace zvk::cabadif {

namespace {

// Writes items into room made at the end of a text, without a check per
// character: the room is counted from the values before.
class ItemWriter {
 public:
  ItemWriter(std::string& out, std::size_t room) : out_(out), start_(out.size()) {
    out_.resize(start_ + room);
    at_ = out_.data() + start_;
  }
  ~ItemWriter() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }

  // "<NAME:length>value" and what follows it.
  void Item(std::string_view name, std::string_view value, std::string_view after = " ") {
    *at_++ = '<';
    Put(name);
    *at_++ = ':';
    at_ = std::to_chars(at_, at_ + 20, value.size()).ptr;
    *at_++ = '>';
    Put(value);
    Put(after);
  }
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }

 private:
  std::string& out_;
  std::size_t start_;
  char* at_;
};

// Room for one item: "<", the name, ":", the length, ">", the value and what follows.
constexpr std::size_t kItemRoom = 1 + 8 + 1 + 20 + 1 + 2;

void AppendItem(std::string& out, std::string_view name, std::string_view value) {
  ItemWriter(out, kItemRoom + name.size() + value.size()).Item(name, value, "");
}

}  // namespace

std::string AdifItem(std::string_view name, std::string_view value) {
  std::string item;
  AppendItem(item, name, value);
  return item;
}

std::optional<std::string> MegahertzText(std::string_view kilohertz) {
  auto khz = ParseNumber(kilohertz);
  if (!khz || kilohertz.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::string text = std::to_string(*khz / 1000);
  if (long decimals = *khz % 1000) {
    char digits[] = {'.', static_cast<char>('0' + decimals / 100),
                     static_cast<char>('0' + decimals / 10 % 10), static_cast<char>('0' + decimals % 10)};
    std::size_t length = sizeof digits;
    while (digits[length - 1] == '0') --length;
    text.append(digits, length);
  }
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

void WriteAdifRecord(std::string& out, std::string_view record_text) {
  auto f = SplitRecordFields(record_text);
  auto megahertz = MegahertzText(f[kFrequency]);
  constexpr std::string_view kQsl = "<QSL_SENT:1>N <QSL_RCVD:1>N\r\n<EOR>\r\n";
  // Every value at most twice (time and report are), and the megahertz.
  std::size_t room = 14 * kItemRoom + 2 * record_text.size() +
                     (megahertz ? megahertz->size() : 0) + kQsl.size();
  ItemWriter w(out, room);
  w.Item("CALL", f[kCall]);
  w.Item("QSO_DATE", f[kDate]);
  w.Item("TIME_ON", f[kTime]);
  w.Item("TIME_OFF", f[kTime], "\r\n");
  if (megahertz) w.Item("FREQ", *megahertz);
  w.Item("BAND", f[kBand]);
  w.Item("MODE", f[kMode]);
  w.Item("RST_SENT", f[kReport]);
  w.Item("RST_RCVD", f[kReport], "\r\n");
  w.Item("NR_SENT", f[kSent]);
  w.Item("NR_RCVD", f[kReceived]);
  if (!f[kQth].empty()) w.Item("QTH", f[kQth]);
  w.Put(kQsl);
}

std::string AdifRecordLines(std::string_view record_text) {
  std::string lines;
  WriteAdifRecord(lines, record_text);
  return lines;
}

}  // namespace zvk::cabadif
