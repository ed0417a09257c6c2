// A whole conversion of any bytes as the log: the run ends normally, and the
// ADIF file holds one well-formed record per accepted QSO line.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <string>
#include <string_view>

#include "cabadif/adif_items.h"
#include "cabadif/cabrillo_line.h"
#include "cabadif/convert.h"
#include "common/exits.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  static const zvk::testing::TempFolder folder(zvk::testing::TempFolder::Place::InMemory);
  folder.Write("Q1OWN.LOG", std::string_view(reinterpret_cast<const char*>(data), size));
  platform::fake::FakePlatform fake(folder.path());
  cabadif::Converter c(fake.platform);
  c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
  bool ended = false;
  try {
    cabadif::ConvertLog(c);
  } catch (const ProgramExit&) {
    ended = true;
  } catch (const platform::fake::ScriptExhausted&) {
    ended = true;  // waiting for a key after the red message
  }
  Check(ended || c.conversion.record_count > 0);
  Check(c.conversion.records.size() == c.conversion.record_count);
  Check(c.conversion.records.size() <= cabadif::Conversion::kMaxRecords);
  long records = testing::CountWellFormedRecords(folder.Read("Q1OWN.adi"));
  Check(records == static_cast<long>(c.conversion.record_count));
  return 0;
}
