// The converter's ADIF read back by an independent parser (the npm package
// adif-parser-ts, installed by `npm ci` in tests/cabadif/adif-check).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "cabadif/cabadif_harness.h"

namespace zvk::testing {
namespace {

const std::filesystem::path kCheckFolder = std::filesystem::path(ZVK_SOURCE_DIR) / "tests/cabadif/adif-check";

// The output of a command, or nullopt when it could not run or failed.
std::optional<std::string> CommandOutput(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  // fread returns 0 at the end of the output, which ends the loop; shorter reads are appended by
  // their real length.
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // A shell that cannot find the command exits with a non-zero status, so a missing program gives
  // nullopt here although popen succeeded.
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

using Record = std::map<std::string, std::string>;  // field name (lower case) to value

// Reads the file with the outside parser: its records, every field's length
// checked against its value. Without node or the package the test is
// skipped, and says why; scripts/test.sh installs both and sets
// ZVK_REQUIRE_ADIF_CHECK, so that there a missing parser fails instead.
class AdifReadBack : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    // Node is looked for first, so its absence is the reason reported even when the package is
    // missing as well.
    if (!CommandOutput("node --version 2>/dev/null"))
      missing = "node is not installed";
    else if (!std::filesystem::exists(kCheckFolder / "node_modules/adif-parser-ts"))
      missing = "adif-parser-ts is missing: run `npm ci` in " + kCheckFolder.string();
    if (missing.empty()) return;
    // The variable counts as set whatever its value, even an empty one. FAIL returns from SetUp,
    // so the skip below is not reached, and the test body does not run in either case.
    if (std::getenv("ZVK_REQUIRE_ADIF_CHECK")) FAIL() << missing;
    GTEST_SKIP() << missing;
  }

  // Expects a line "records", tab, count, and for each field a line of record number, name, length
  // and value parted by tabs. The line "2", "call", "8", "DL1ABC/P" becomes records[1]["call"], as
  // the numbers start at 1.
  static std::vector<Record> ReadBack(const std::filesystem::path& file, const std::string& bytes) {
    auto output = CommandOutput("node " + (kCheckFolder / "check.js").string() + " " + file.string());
    // An ASSERT cannot be used in a function that returns a value, so a failure is noted here and
    // an empty list returned, which the callers' size checks then stop at.
    EXPECT_TRUE(output.has_value()) << "the parser failed on the file:\n" << bytes;
    std::vector<Record> records;
    if (!output) return records;
    std::istringstream lines(*output);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string index, name, length, value;
      std::getline(fields, index, '\t');
      if (index == "records") {
        std::getline(fields, length, '\t');
        count = std::stoul(length);
        continue;
      }
      std::getline(fields, name, '\t');
      std::getline(fields, length, '\t');
      // Read to the end of the line and not to the next tab, so a tab inside a value would stay in
      // it and count in the length check.
      std::getline(fields, value);
      std::size_t number = std::stoul(index);
      // Grows the list when a higher record number turns up; a number that was passed over leaves
      // an empty record, which the comparison with the expected ones shows.
      if (records.size() < number) records.resize(number);
      records[number - 1][name] = value;
      EXPECT_EQ(std::stoul(length), value.size()) << "record " << number << " " << name;
    }
    // Catches a record without fields at the end of the file, which has no line of its own and
    // shows up in the count alone.
    EXPECT_EQ(count, records.size()) << *output;
    return records;
  }
};

const Record kQsl = {{"qsl_sent", "N"}, {"qsl_rcvd", "N"}};
// The record is taken by value, so the caller's stays as it was. insert keeps a field that is
// already there, so a record that names its own QSL fields would win over these.
Record WithQsl(Record r) {
  r.insert(kQsl.begin(), kQsl.end());
  return r;
}

TEST_F(AdifReadBack, IndependentParserReadsEveryFieldWithItsLength) {
  CabadifHarness h;
  // The four QSO lines differ in layout: two come from the helper, one is parted by tabs and one
  // by blanks. The contest line between them must yield no record.
  h.folder.WriteLines(
      "Q1OWN.LOG",
      {"START-OF-LOG: 2.0", "CONTEST: ZVK-CONTEST", ZvklogQsoLine({}),
       ZvklogQsoLine({.frequency = " 1800", .mode = "PH", .time = "0005", .sent = "ZVK-7",
                      .call = "DL1ABC/P", .received = "ZVK-1234", .points = "10", .mult = "1234"}),
       "CONTEST: A LATE CONTEST LINE",
       "QSO:\t21025\tRY\t2003-04-26\t1510\tQ1OWN\t599\tK1ABC\t599\tMA\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
       "QSO: 7MHZ  CW 2003-04-26 2359 Q1OWN         599 0012   W1AW          599 7        ",
       "END-OF-LOG:"});
  auto result = h.Convert("Q1OWN");
  // Stops here when the conversion did not end, since the file read next would then prove nothing;
  // the dump shows the screen it stood at.
  ASSERT_TRUE(result.ended) << Dump(h.screen());

  auto records = ReadBack(h.folder / "Q1OWN.adi", h.folder.Read("Q1OWN.adi"));
  // The values differ from the log on purpose: 1800 becomes 1.8, PH becomes SSB with reports of
  // 59, and ZVK-1234 loses its hyphen and also fills qth. The third line has no sent number and
  // expects 003, its place in the log. In the fourth, 0012 becomes 012 and 7 becomes 007, while
  // 7MHZ gives no freq and an empty band.
  std::vector<Record> expected = {
      WithQsl({{"call", "Q2ABC"}, {"qso_date", "20030426"}, {"time_on", "1234"}, {"time_off", "1234"},
               {"freq", "14"}, {"band", "20m"}, {"mode", "CW"}, {"rst_sent", "599"},
               {"rst_rcvd", "599"}, {"nr_sent", "001"}, {"nr_rcvd", "002"}}),
      WithQsl({{"call", "DL1ABC/P"}, {"qso_date", "20030426"}, {"time_on", "0005"},
               {"time_off", "0005"}, {"freq", "1.8"}, {"band", "160m"}, {"mode", "SSB"},
               {"rst_sent", "59"}, {"rst_rcvd", "59"}, {"nr_sent", "ZVK7"}, {"nr_rcvd", "ZVK1234"},
               {"qth", "ZVK1234"}}),
      WithQsl({{"call", "K1ABC"}, {"qso_date", "20030426"}, {"time_on", "1510"}, {"time_off", "1510"},
               {"freq", "21.025"}, {"band", "15m"}, {"mode", "RTTY"}, {"rst_sent", "599"},
               {"rst_rcvd", "599"}, {"nr_sent", "003"}, {"nr_rcvd", "MA"}, {"qth", "MA"}}),
      WithQsl({{"call", "W1AW"}, {"qso_date", "20030426"}, {"time_on", "2359"}, {"time_off", "2359"},
               {"band", ""}, {"mode", "CW"}, {"rst_sent", "599"}, {"rst_rcvd", "599"},
               {"nr_sent", "012"}, {"nr_rcvd", "007"}}),
  };
  // Must be fatal, because the loop indexes records by the positions of expected.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Whole maps are compared, so an extra field fails the test just as a missing one does.
    EXPECT_EQ(records[i], expected[i]) << "record " << i + 1;
    // operator[] adds an empty entry for a missing name, which does no harm after the comparison
    // above.
    for (const auto& [name, value] : expected[i])
      EXPECT_EQ(records[i][name].size(), value.size()) << "record " << i + 1 << " " << name;
  }
}

// ESC, DEL and other control bytes inside QSO lines reach no value.
TEST_F(AdifReadBack, ControlCharactersOfTheLogReachNoValue) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", LogWithControlCharacters());
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.ended) << Dump(h.screen());
  auto records = ReadBack(h.folder / "Q1OWN.adi", h.folder.Read("Q1OWN.adi"));
  // Fatal as well, since records[0] is used next.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], WithQsl({{"call", "Q2ABC"}, {"qso_date", "20030426"}, {"time_on", "1234"},
                                 {"time_off", "1234"}, {"freq", "14"}, {"band", "20m"}, {"mode", "CW"},
                                 {"rst_sent", "599"}, {"rst_rcvd", "599"}, {"nr_sent", "001"},
                                 {"nr_rcvd", "002"}}));
}

}  // namespace
}  // namespace zvk::testing
