// The Cabrillo QSO line parser on any bytes: the record text stays within
// its fields' limits, splits back into the same fields, and gives ADIF
// items whose lengths are right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cabadif/adif_items.h"
#include "cabadif/adif_writer.h"
#include "cabadif/cabrillo_line.h"
#include "common/text.h"

namespace {

using namespace zvk;
using namespace zvk::cabadif;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void ParseAndCheck(const std::string& line, std::uint16_t record_number) {
  Conversion conversion;
  conversion.record_count = record_number;
  ParseCabrilloLine(conversion, line);
  Check(conversion.records.size() == 1);
  const std::string& text = conversion.records[0];
  Check(text.size() <= 78);
  QsoFields f = SplitRecordText(text);
  Check(RecordText(f) == text);
  Check(f.call.size() <= 15 && f.date.size() <= 8 && f.time.size() <= 4 &&
        f.frequency.size() <= 5 && f.band.size() <= 4 && f.mode.size() <= 7 &&
        f.report.size() <= 3 && f.sent.size() <= 7 && f.received.size() <= 7 &&
        f.qth.size() <= 7);
  Check(testing::CountWellFormedRecords(AdifRecordLines(text)) == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto record_number = static_cast<std::uint16_t>(size * 2654435761u);
  // As the converter hands it over, and as it comes.
  ParseAndCheck(CleanQsoLine("QSO:" + Cut(input, kMaxLogLine)), record_number);
  ParseAndCheck(std::string(input), record_number);
  return 0;
}
