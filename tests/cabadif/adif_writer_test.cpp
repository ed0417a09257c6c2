/*
 * Checks the text of ADIF records without running a conversion: first the frequency conversion
 * alone, then whole records built from fields and laid out in lines. Both tests walk a table of
 * cases and name the failing one in the message.
 */
#include "cabadif/adif_writer.h"

#include <gtest/gtest.h>

#include "cabadif/cabrillo_line.h"

namespace zvk::cabadif {
namespace {

// The number is divided by 1000 and trailing zeros are dropped: 28550 gives 28.55, 14000 gives 14
// without a point, and 00700 gives 0.7. An empty text or one with a character other than a digit,
// such as a sign, point or letter, gives no value.
TEST(MegahertzText, AsManyDecimalsAsTheKilohertzNeed) {
  struct Case {
    const char* kilohertz;
    std::optional<std::string> megahertz;
  } cases[] = {
      {"14000", "14"},     {"1800", "1.8"},   {"14025", "14.025"}, {"3500", "3.5"},
      {"7000", "7"},       {"28550", "28.55"}, {"50", "0.05"},      {"7", "0.007"},
      {"00700", "0.7"},    {"0", "0"},         {"", std::nullopt},  {"14O00", std::nullopt},
      {"+1400", std::nullopt}, {"14.02", std::nullopt}, {"PH", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MegahertzText(c.kilohertz), c.megahertz) << c.kilohertz;
}

// One time fills both TIME_ON and TIME_OFF, and one report both RST items. An empty QTH or an
// unreadable frequency such as 14MHz drops its item, while an empty call, date, time or number is
// still written with length 0.
TEST(WriteAdifRecord, FourLinesOfItems) {
  struct Case {
    const char* what;
    QsoFields fields;
    std::string lines;
  } cases[] = {
      {"a serial QSO",
       {"DL1ABC", "20030426", "2003", "14000", "20m", "CW", "599", "001", "002", ""},
       "<CALL:6>DL1ABC <QSO_DATE:8>20030426 <TIME_ON:4>2003 <TIME_OFF:4>2003\r\n"
       "<FREQ:2>14 <BAND:3>20m <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>599\r\n"
       "<NR_SENT:3>001 <NR_RCVD:3>002 <QSL_SENT:1>N <QSL_RCVD:1>N\r\n"
       "<EOR>\r\n"},
      {"a QTH, a 160 m phone QSO",
       {"Q2ABC", "20030426", "0005", "1830", "160m", "SSB", "59", "ZVK7", "ZVK123", "ZVK123"},
       "<CALL:5>Q2ABC <QSO_DATE:8>20030426 <TIME_ON:4>0005 <TIME_OFF:4>0005\r\n"
       "<FREQ:4>1.83 <BAND:4>160m <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59\r\n"
       "<NR_SENT:4>ZVK7 <NR_RCVD:6>ZVK123 <QTH:6>ZVK123 <QSL_SENT:1>N <QSL_RCVD:1>N\r\n"
       "<EOR>\r\n"},
      {"no frequency and empty fields",
       {"", "", "", "14MHz", "20m", "UNKNOWN", "599", "", "", ""},
       "<CALL:0> <QSO_DATE:0> <TIME_ON:0> <TIME_OFF:0>\r\n"
       "<BAND:3>20m <MODE:7>UNKNOWN <RST_SENT:3>599 <RST_RCVD:3>599\r\n"
       "<NR_SENT:0> <NR_RCVD:0> <QSL_SENT:1>N <QSL_RCVD:1>N\r\n"
       "<EOR>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdifRecordLines(RecordText(c.fields)), c.lines) << c.what;
}

}  // namespace
}  // namespace zvk::cabadif
