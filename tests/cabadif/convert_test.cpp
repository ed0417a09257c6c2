// Whole conversions: a log in the folder, the name typed, the ADIF file and
// the screen afterwards.
#include "cabadif/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "cabadif/adif_items.h"
#include "cabadif/cabadif_harness.h"
#include "common/text.h"
#include "support/file_size_limit.h"

namespace zvk::testing {
namespace {

// The first list is taken by value, so the calls can be nested and constants such as kAdifHeader
// stay unchanged.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The third line is empty and counts: tests skip this header by its size before they compare the
// rest of a file.
const std::vector<std::string> kAdifHeader = {
    "ADIF export from CABRILLO format.",
    "Made by cabadif, the Cabrillo to ADIF converter of zvklog.", ""};

// These lines are written when the first QSO line closes the header, so a log without one gives a
// file without <EOH>. The name is that of the log with its extension.
std::vector<std::string> HeaderEnd(const std::string& log_name) {
  return {"Sourse :\"" + log_name + "\"", "", "<EOH>"};
}

std::size_t RecordsIn(const std::string& adif) {
  std::size_t count = 0;
  // Each search starts one character after the last hit; as the tag cannot overlap itself, none is
  // counted twice or missed.
  for (auto at = adif.find("<EOR>"); at != std::string::npos; at = adif.find("<EOR>", at + 1)) ++count;
  return count;
}

// The third QSO is a dupe with " -" for its points and still becomes a record, while the summary
// table after END-OF-LOG gives none. Frequencies go from kHz to MHz without trailing zeros, so
// 14000 becomes 14 and 1800 becomes 1.8. Only "ZVK-12", which has letters, yields a QTH item.
TEST(ConvertLog, ZvklogLogGivesOneRecordPerQsoLine) {
  CabadifHarness h;
  auto log = Concat(ZvklogHeader(),
                    {ZvklogQsoLine({}),
                     ZvklogQsoLine({.frequency = " 1800", .mode = "PH", .time = "0005", .sent = "002",
                                    .call = "DL1ABC/P", .received = "ZVK-12", .points = "10",
                                    .mult = " 12 "}),
                     ZvklogQsoLine({.time = "1240", .sent = "003", .received = "002", .points = " -"}),
                     "END-OF-LOG:", "", "  Band   QSOs   Points", "  14000     2        2"});
  h.folder.WriteLines("Q1OWN.LOG", log);
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.ended) << Dump(h.screen());
  EXPECT_EQ(result.exit_code, 0);
  auto expected = Concat(Concat(Concat(kAdifHeader, {"Contest: ZVK-CONTEST"}), HeaderEnd("Q1OWN.LOG")), {
      "<CALL:5>Q2ABC <QSO_DATE:8>20030426 <TIME_ON:4>1234 <TIME_OFF:4>1234",
      "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
      "<NR_SENT:3>001 <NR_RCVD:3>002 <QSL_SENT:1>N <QSL_RCVD:1>N",
      "<EOR>",
      "<CALL:8>DL1ABC/P <QSO_DATE:8>20030426 <TIME_ON:4>0005 <TIME_OFF:4>0005",
      "<FREQ:3>1.8 <BAND:4>160m <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59",
      "<NR_SENT:3>002 <NR_RCVD:5>ZVK12 <QTH:5>ZVK12 <QSL_SENT:1>N <QSL_RCVD:1>N",
      "<EOR>",
      "<CALL:5>Q2ABC <QSO_DATE:8>20030426 <TIME_ON:4>1240 <TIME_OFF:4>1240",
      "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
      "<NR_SENT:3>003 <NR_RCVD:3>002 <QSL_SENT:1>N <QSL_RCVD:1>N",
      "<EOR>"});
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.adi"), expected);
  // Proves that the first line ends in CR LF. That line has 33 characters, so CR is at 33 and LF
  // at 34. With a bare LF the right side would wrap from npos to 0 and the comparison would fail.
  EXPECT_EQ(h.folder.Read("Q1OWN.adi").find('\n'), h.folder.Read("Q1OWN.adi").find("\r\n") + 1);
  // The screen is cleared at the end.
  EXPECT_TRUE(BlankIn(h.screen(), 1, 1, 80, 25));
}

// The count and the ADIF file's name stay until a key, however long that takes.
TEST(ConvertLog, ResultMessageNamesTheAdifFileUntilAKey) {
  for (bool key_pressed : {false, true}) {
    SCOPED_TRACE(key_pressed ? "a key" : "no key");
    CabadifHarness h;
    h.folder.WriteLines("Q1OWN.LOG", {ZvklogQsoLine({}), ZvklogQsoLine({.time = "1300"})});
    // This key answers the wait at the end of ConvertLog. Without it the script runs out there,
    // which shows that no timeout ends the message.
    if (key_pressed) h.Press(Key::Space);
    auto result = h.Run([](cabadif::Converter& c) {
      // Setting the file by hand skips the typing of a name. As ConvertLog is called alone, the
      // screen is not cleared afterwards and the messages can still be read.
      c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
      cabadif::ConvertLog(c);
    });
    EXPECT_EQ(result.script_exhausted, !key_pressed);
    EXPECT_TRUE(TextAt(h.screen(), 8, 6, "Reading log:    2", screen::White, screen::Blue));
    // The message shows the name in upper case, although the file itself is called Q1OWN.adi.
    EXPECT_TRUE(TextAt(h.screen(), 8, 7, "Output file: 'Q1OWN.ADI'  ", screen::White, screen::Blue));
    EXPECT_EQ(h.converter().conversion.record_count, 2);
  }
}

// Another program's log: other columns, extra fields, tabs, other modes and
// no sent numbers.
TEST(ConvertLog, OtherProgramsLogsGiveTheRightRecords) {
  struct Case {
    const char* what;
    std::string qso_line;
    // A frequency that is not a number gives no FREQ item, and the band then depends on its
    // characters alone: "7MHZ" matches none, so the record holds an empty <BAND:0>. Without a sent
    // number the record's own number is used, "001" for the first.
    std::vector<std::string> record;  // the first three lines of the record
  } cases[] = {
      {"own columns, transmitter number at the end",
       "QSO: 21012 CW 2003-04-26 0007 Q1OWN         599 0012   W1AW          599 0005   0",
       {"<CALL:4>W1AW <QSO_DATE:8>20030426 <TIME_ON:4>0007 <TIME_OFF:4>0007",
        "<FREQ:6>21.012 <BAND:3>15m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
        "<NR_SENT:3>012 <NR_RCVD:3>005 <QSL_SENT:1>N <QSL_RCVD:1>N"}},
      {"tabs, a QTH field",
       "QSO:\t28015\tCW\t2003-04-26\t1510\tQ1OWN\t599\t7\tK1ABC\t599\t12\tMA\t\t\t\t\t\t\t\t\t\t\t",
       {"<CALL:5>K1ABC <QSO_DATE:8>20030426 <TIME_ON:4>1510 <TIME_OFF:4>1510",
        "<FREQ:6>28.015 <BAND:3>10m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
        "<NR_SENT:3>007 <NR_RCVD:3>012 <QTH:2>MA <QSL_SENT:1>N <QSL_RCVD:1>N"}},
      {"phone, state as exchange",
       "QSO:  3795 PH 2003-04-26 0230 Q1OWN         59  001    W1AW          59  MA      ",
       {"<CALL:4>W1AW <QSO_DATE:8>20030426 <TIME_ON:4>0230 <TIME_OFF:4>0230",
        "<FREQ:5>3.795 <BAND:3>80m <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59",
        "<NR_SENT:3>001 <NR_RCVD:2>MA <QTH:2>MA <QSL_SENT:1>N <QSL_RCVD:1>N"}},
      {"RTTY, no sent number",
       "QSO: 14085 RY 2003-04-26 1800 Q1OWN         599 DL1ABC        599 25           ",
       {"<CALL:6>DL1ABC <QSO_DATE:8>20030426 <TIME_ON:4>1800 <TIME_OFF:4>1800",
        "<FREQ:6>14.085 <BAND:3>20m <MODE:4>RTTY <RST_SENT:3>599 <RST_RCVD:3>599",
        "<NR_SENT:3>001 <NR_RCVD:3>025 <QSL_SENT:1>N <QSL_RCVD:1>N"}},
      {"frequency as a band",
       "QSO: 7MHZ  CW 2003-04-26 1800 Q1OWN         599 001    DL1ABC        599 025      ",
       {"<CALL:6>DL1ABC <QSO_DATE:8>20030426 <TIME_ON:4>1800 <TIME_OFF:4>1800",
        "<BAND:0> <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
        "<NR_SENT:3>001 <NR_RCVD:3>025 <QSL_SENT:1>N <QSL_RCVD:1>N"}},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    // The contest tag is in mixed case here and must still be recognised. The name is typed with
    // its extension, which the ADIF file replaces with its own.
    h.folder.WriteLines("OTHER.CBR", {"START-OF-LOG: 3.0", "Contest: ARRL-DX-CW", "CREATED-BY: other",
                                      c.qso_line, "END-OF-LOG:"});
    auto result = h.Convert("OTHER.CBR");
    ASSERT_TRUE(result.ended) << c.what << Dump(h.screen());
    auto lines = h.folder.ReadLines("OTHER.adi");
    auto header = Concat(Concat(kAdifHeader, {"Contest: ARRL-DX-CW"}), HeaderEnd("OTHER.CBR"));
    // Three lines of items and <EOR> make the four, so this also shows that exactly one record was
    // written. It guards the iterator arithmetic below as well.
    ASSERT_EQ(lines.size(), header.size() + 4) << c.what;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + header.size()), header);
    // The last line is left out because it is <EOR>, which the table does not repeat.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + header.size(), lines.end() - 1), c.record)
        << c.what;
  }
}

// Which lines become records, and where the header ends.
TEST(ConvertLog, LinesThatCount) {
  // A QSO line needs at least 56 characters, counted with its tag. This one ends in "0" and is one
  // short; the "2" added below completes the received number and reaches the limit.
  const std::string qso55 = "QSO: 14000 CW 2003-04-26 1234 Q1OWN 599 001 Q2ABC 599 0";  // 55
  const std::string qso56 = qso55 + "2";
  // Guards the table against edits of the text above: one character more or less would move both
  // lines off the boundary they are meant to test.
  ASSERT_EQ(qso55.size(), 55u);
  struct Case {
    const char* what;
    std::vector<std::string> log;
    // Only the start of the file after the fixed header is compared, as far as this list goes.
    // Rows with records can therefore leave out their text, which the count covers.
    std::vector<std::string> adif_after_header;
    int records;
  } cases[] = {
      {"a 55-character QSO line is ignored, yet closes the header", {qso55},
       HeaderEnd("Q1OWN.LOG"), 0},
      {"a 56-character QSO line is converted", {qso56}, HeaderEnd("Q1OWN.LOG"), 1},
      {"header only: no <EOH>", ZvklogHeader(), {"Contest: ZVK-CONTEST"}, 0},
      {"a contest line after the first QSO stands after <EOH>",
       {qso56, "CONTEST: LATE-ONE", qso56},
       Concat(HeaderEnd("Q1OWN.LOG"), {"Contest: LATE-ONE"}), 2},
      {"QSO lines with a blank in front or in lower case are ignored",
       {" " + qso56, "qso:" + qso56.substr(4)}, {}, 0},
      {"a long contest name is cut to 42 characters",
       {"CONTEST: " + std::string(50, 'X')}, {"Contest: " + std::string(42, 'X')}, 0},
      {"no \"<\" from a contest name gets into the file",
       {"CONTEST: <EOR><CALL:4>FAKE"}, {"Contest: EOR>CALL:4>FAKE"}, 0},
      {"an empty file", {}, {}, 0},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    h.folder.WriteLines("Q1OWN.LOG", c.log);
    // By its whole name: by the base name alone, a file that is no log is not offered.
    auto result = h.Convert("Q1OWN.LOG");
    ASSERT_TRUE(result.ended) << c.what;
    EXPECT_EQ(h.converter().conversion.record_count, c.records) << c.what;
    auto lines = h.folder.ReadLines("Q1OWN.adi");
    // Must stop the test on failure, since the iterator below would otherwise point past the end
    // of the list.
    ASSERT_GE(lines.size(), kAdifHeader.size()) << c.what;
    std::vector<std::string> after(lines.begin() + kAdifHeader.size(), lines.end());
    // The smaller size is taken so that a file that is too short stays short; resizing it upwards
    // would add empty lines that could hide what is missing.
    after.resize(std::min(after.size(), c.adif_after_header.size()));
    EXPECT_EQ(after, c.adif_after_header) << c.what;
    EXPECT_EQ(RecordsIn(h.folder.Read("Q1OWN.adi")), static_cast<std::size_t>(c.records)) << c.what;
  }
}

TEST(ConvertLog, NoQsoGivesTheRedMessageAndWaitsForAKey) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", ZvklogHeader());
  auto result = h.Run([](cabadif::Converter& c) {
    c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
    cabadif::ConvertLog(c);
  });
  // No key was scripted, so running out of keys means that the message was still waiting.
  EXPECT_TRUE(result.script_exhausted);
  EXPECT_TRUE(TextAt(h.screen(), 8, 6, " Not \"Cabrillo\" format  ", screen::White, screen::Red));
  EXPECT_TRUE(TextAt(h.screen(), 8, 7, " or no QSO in the log!  ", screen::White, screen::Red));
  // The red box is 24 columns wide, from 8 to 31, like the two texts above, and has a third row
  // below them.
  EXPECT_TRUE(ColoursIn(h.screen(), 8, 8, 31, 8, screen::White, screen::Red));
  // The ADIF file is written even so, with its header and the contest line, but without the lines
  // that close the header.
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.adi"), Concat(kAdifHeader, {"Contest: ZVK-CONTEST"}));
}

// The list holds 14000 records: the rest of a longer log is left out, and
// the operator is told.
TEST(ConvertLog, LogOfOneHundredThousandQsoLinesConvertsItsFirst14000) {
  CabadifHarness h;
  std::vector<std::string> log = ZvklogHeader();
  // Each QSO has its own call, built from its number, so the calls in the ADIF file show which
  // lines were converted.
  for (int i = 1; i <= 100000; ++i)
    log.push_back(ZvklogQsoLine({.sent = std::to_string(i), .call = "Q" + std::to_string(i) + "X"}));
  h.folder.WriteLines("Q1OWN.LOG", log);
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.ended) << Dump(h.screen());
  const auto& conversion = h.converter().conversion;
  EXPECT_EQ(conversion.record_count, 14000);
  EXPECT_EQ(conversion.records.size(), 14000u);
  // Lines beyond the capacity are still counted: 100000 less 14000 leaves 86000.
  EXPECT_EQ(conversion.lines_past_capacity, 86000u);
  std::string adif = h.folder.Read("Q1OWN.adi");
  EXPECT_EQ(RecordsIn(adif), 14000u);
  EXPECT_NE(adif.find("<CALL:7>Q14000X"), std::string::npos);
  // Together with the line above this shows that the list keeps the first records in order: number
  // 14000 is in and 14001 is not.
  EXPECT_EQ(adif.find("<CALL:7>Q14001X"), std::string::npos);
}

TEST(ConvertLog, TooLongALogIsReportedUntilAKeyIsPressed) {
  CabadifHarness h;
  // One line more than the list holds, the shortest log that brings up the warning.
  std::vector<std::string> log(14001, ZvklogQsoLine({}));
  h.folder.WriteLines("Q1OWN.LOG", log);
  auto result = h.Run([](cabadif::Converter& c) {
    c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
    cabadif::ConvertLog(c);
  });
  EXPECT_TRUE(result.script_exhausted);
  // The warning takes the rows below the usual result, so the name of the ADIF file stays
  // readable.
  EXPECT_TRUE(TextAt(h.screen(), 8, 7, "Output file: 'Q1OWN.ADI'"));
  EXPECT_TRUE(TextAt(h.screen(), 8, 8, " Log has over 14000 QSOs,", screen::White, screen::Red));
  EXPECT_TRUE(TextAt(h.screen(), 8, 9, " only 14000 converted!", screen::White, screen::Red));
}

// Input that is no log at all: converted as far as it goes, never a crash.
TEST(ConvertLog, BadInputEndsNormally) {
  std::string binary;
  // As 7919 is odd, all 256 byte values come up before the pattern repeats, line ends included: 0,
  // 239, 222 and so on. Each byte is 17 below the one before, modulo 256, so "QSO:" can never
  // arise by chance. The largest product, about 554 million, fits an int.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  const std::string qso = ZvklogQsoLine({});
  struct Case {
    const char* what;
    std::string bytes;
    // Length and tag alone make a record, not sensible fields. "QSO:" with 120 blanks counts as
    // one, the 200 blanks without a tag do not, and a megabyte behind one tag is still a single
    // record. A CR alone ends a line, so that row gives two.
    int records;
  } cases[] = {
      {"binary bytes", binary, 0},
      {"binary after a QSO line", qso + "\r\n" + binary + "\r\n" + qso, 2},
      {"a QSO line of a megabyte", "QSO: " + std::string(1 << 20, 'A'), 1},
      {"an overlong line without a line end", std::string(1 << 20, 'x'), 0},
      {"lines of blanks", "QSO:" + std::string(120, ' ') + "\n" + std::string(200, ' ') + "\n", 1},
      {"line ends only", std::string(100000, '\n'), 0},
      {"CR without LF", qso + "\r" + qso + "\r", 2},
      {"NUL bytes in a QSO line", "QSO: 14000 CW 2003" + std::string(40, '\0') + " 599 001 X 599 2", 1},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    h.folder.Write("Q1OWN.LOG", c.bytes);
    auto result = h.Convert("Q1OWN");
    EXPECT_TRUE(result.ended) << c.what;
    EXPECT_EQ(h.converter().conversion.record_count, c.records) << c.what;
    EXPECT_EQ(RecordsIn(h.folder.Read("Q1OWN.adi")), static_cast<std::size_t>(c.records)) << c.what;
  }
}

// ESC, DEL and the other bytes below 32 are blanks before the fields
// are cut: a strict reader takes every item, and no value holds one.
TEST(ConvertLog, ControlCharactersBecomeBlanks) {
  // ESC and BEL in the contest line each turn into one blank and are not dropped, which is why the
  // expected name has a blank before "[1m" and another at its end.
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", LogWithControlCharacters());
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.ended) << Dump(h.screen());
  std::string adif = h.folder.Read("Q1OWN.adi");
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.adi"),
            Concat(Concat(Concat(kAdifHeader, {"Contest: ZVK [1m-CONTEST "}), HeaderEnd("Q1OWN.LOG")),
                   {"<CALL:5>Q2ABC <QSO_DATE:8>20030426 <TIME_ON:4>1234 <TIME_OFF:4>1234",
                    "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599",
                    "<NR_SENT:3>001 <NR_RCVD:3>002 <QSL_SENT:1>N <QSL_RCVD:1>N", "<EOR>"}));
  EXPECT_EQ(CountWellFormedRecords(adif), 1);
  for (std::size_t i = 0; i < adif.size(); ++i) {
    // Where char is signed, bytes from 128 up would be negative and would wrongly count as below
    // 32.
    auto byte = static_cast<unsigned char>(adif[i]);
    // CR passes only with LF right after it and LF only with CR right before it, so a stray one
    // inside a value is caught.
    bool line_end = (byte == '\r' && adif.substr(i, 2) == "\r\n") || (byte == '\n' && adif[i - 1] == '\r');
    EXPECT_TRUE(line_end || (byte >= 32 && byte != 127)) << "byte " << int{byte} << " at " << i;
  }
}

// An ADIF file there before stays as it was until the new one is whole: a
// disk that fills at any point of the new file leaves the old one and no
// part of the new.
TEST(ConvertLog, AFullDiskKeepsTheEarlierAdifWhole) {
  std::vector<std::string> qsos;
  for (int i = 1; i <= 38; ++i) qsos.push_back(ZvklogQsoLine({.sent = ZeroPad(i, 3)}));
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", Concat(ZvklogHeader(), qsos));
  ASSERT_TRUE(h.Convert("Q1OWN").ended);
  const std::string old_adif = h.folder.Read("Q1OWN.adi");
  // The log shrinks from 38 QSOs to three after the first conversion, so the new ADIF would differ
  // from the old one and any part of it in the old file's place would show.
  h.folder.WriteLines("Q1OWN.LOG", Concat(ZvklogHeader(), {qsos[0], qsos[1], qsos[2]}));
  // With CR LF the header takes 149 bytes and each record 202, so the whole file would need 755.
  // The limits thus stop the writing at the first byte, in the header, and in the first, second
  // and third record.
  for (rlim_t room : {0, 60, 200, 400, 700}) {
    SCOPED_TRACE(room);
    RunResult result;
    {
      // The limit lives only in this block, so it is gone before the checks below; the result is
      // declared outside to outlast it.
      FileSizeLimit limit(room);
      result = h.Run([](cabadif::Converter& c) {
        c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
        cabadif::ConvertLog(c);
      });
    }
    ASSERT_TRUE(result.io_error.has_value()) << Dump(h.screen());
    EXPECT_EQ(result.io_error->Report(), "cannot write Q1OWN.adi: File too large");
    EXPECT_EQ(h.folder.Read("Q1OWN.adi"), old_adif);
    // The exact list shows that no partly written file is left under another name either.
    EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.LOG", "Q1OWN.adi"}));
  }
}

TEST(ConvertLog, OutputThatCannotBeCreatedIsAReportedError) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", {ZvklogQsoLine({})});
  // A folder under the name of the ADIF file blocks it for root as well, which file permissions
  // would not.
  std::filesystem::create_directory(h.folder / "Q1OWN.adi");
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.io_error.has_value()) << Dump(h.screen());
  EXPECT_EQ(result.io_error->Report(), "cannot create Q1OWN.adi: Is a directory");
}

// An immutable folder refuses even root, who runs the tests in CI.
TEST(ConvertLog, UnwritableFolderIsAReportedError) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", {ZvklogQsoLine({})});
  std::string folder = h.folder.path().string();
  if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "chattr +i is not possible here";
  auto result = h.Convert("Q1OWN");
  // Undone before the first assertion, because a failing one leaves the test at once and the
  // temporary folder could then not be removed.
  std::system(("chattr -i '" + folder + "'").c_str());
  ASSERT_TRUE(result.io_error.has_value()) << Dump(h.screen());
  EXPECT_EQ(result.io_error->Report(), "cannot create Q1OWN.adi: Operation not permitted");
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Q1OWN.LOG"});
}

TEST(ConvertLog, LogGoneBeforeReadingIsNotFound) {
  CabadifHarness h;
  auto result = h.Run([](cabadif::Converter& c) {
    c.file = {"Q1OWN", "Q1OWN.LOG", true, "Q1OWN.adi"};
    cabadif::ConvertLog(c);
  });
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(TextAt(h.screen(), 8, 6, "Q1OWN log is not found    ", screen::LightGrey, screen::Black));
  // The message stays for one second of virtual time and then goes on by itself, so no key is
  // scripted here.
  EXPECT_EQ(h.fake.clock.Elapsed(), std::chrono::milliseconds(1000));
  // A missing log must be noticed before any output is put in place, or an empty ADIF file would
  // be left behind.
  EXPECT_FALSE(h.folder.Exists("Q1OWN.adi"));
}

}  // namespace
}  // namespace zvk::testing
