// A paper log typed in WRITELOG: the date once, then the minutes of each QSO
// while the hour holds; across an hour and across midnight, with band and
// mode changes in the middle of a time entry and a QSO cleared and retyped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/scoring/dxcc.h"

namespace zvk::testing {
namespace {

using namespace screen;

// The start-up of a WRITELOG station RA3OWN on 14 MHz CW, then the QSO cycles.
RunResult TypePaperLog(Harness& h) {
  return h.Run([](RunState& st) {
    InitCharHandlers(st);
    st.startup.QsoCapacity = kMaxQsoCapacity;
    LoadDxccList(st);
    st.settings.OwnCall = "RA3OWN";
    st.settings.Mode = LoggingMode::WriteLog;
    st.settings.Band = 4;
    st.settings.OperatingMode = kCw;
    st.settings.SentNumber = "001";
    AnalyseOwnCall(st);
    st.startup.ExistingLogFound = std::filesystem::exists(StationFile(st, ".LOG"));
    ReplaceLogWithRebuild(st);
    WriteSummaryHeader(st);
    DrawOperatingScreen(st);
    ReadSystemDate(st);
    EnterDate(st);
    st.operating.EndCode = kQsoLog;
    for (;;) RunQsoCycle(st);
  });
}

struct PaperQso {
  const char* date;
  const char* time;     // as the log line holds it
  const char* keys;     // typed into the time entry ("" when the QSO needs none)
  const char* band_mode;
};

// What the operator types for each line of the paper log: mostly the
// minutes; the hour only for the first QSO.
const PaperQso kPaperLog[] = {
    {"2003-04-25", "2240", "", "14000 CW"},  // the hour typed, see below
    {"2003-04-25", "2244", "44", "14000 CW"}, {"2003-04-25", "2247", "47", "14000 CW"},
    {"2003-04-25", "2251", "51", "14000 CW"}, {"2003-04-25", "2255", "55", "14000 CW"},
    {"2003-04-25", "2258", "58", "14000 CW"},
    {"2003-04-25", "2302", "02", "14000 CW"},  // the minutes wrapped: the hour moves on
    {"2003-04-25", "2305", "05", "14000 CW"}, {"2003-04-25", "2309", "09", "14000 CW"},
    {"2003-04-25", "2314", "", "21000 CW"},  // a band change in the middle of the time entry
    {"2003-04-25", "2320", "20", "21000 CW"}, {"2003-04-25", "2326", "26", "21000 CW"},
    {"2003-04-25", "2331", "31", "21000 CW"}, {"2003-04-25", "2337", "37", "21000 CW"},
    {"2003-04-25", "2342", "", "21000 CW"},  // cleared and typed again
    {"2003-04-25", "2348", "48", "21000 CW"}, {"2003-04-25", "2353", "53", "21000 CW"},
    {"2003-04-25", "2357", "57", "21000 CW"},
    {"2003-04-26", "0001", "", "21000 CW"},  // midnight: the date entry opens
    {"2003-04-26", "0004", "04", "21000 CW"},
    {"2003-04-26", "0008", "", "21000 PH"},  // a mode change in the middle of the time entry
    {"2003-04-26", "0013", "13", "21000 PH"}, {"2003-04-26", "0019", "19", "21000 PH"},
    {"2003-04-26", "0024", "24", "21000 PH"}, {"2003-04-26", "0030", "30", "21000 PH"},
    {"2003-04-26", "0036", "36", "21000 PH"}, {"2003-04-26", "0041", "41", "21000 PH"},
    {"2003-04-26", "0047", "47", "21000 PH"}, {"2003-04-26", "0052", "52", "21000 PH"},
    {"2003-04-26", "0058", "58", "21000 PH"},
};

std::string CallOf(std::size_t n) {
  return std::string("DL") + static_cast<char>('1' + n % 9) + "A" + static_cast<char>('A' + n % 26);
}

TEST(PaperLog, EveryLineCarriesTheTypedDateAndTime) {
  Harness h;
  h.folder.WriteLines("DXCC.lst", {"5 DL,DA", "3 G,M"});
  h.Type("25").Press(Key::Enter);  // the date: 2003-04-25
  for (std::size_t n = 0; n < std::size(kPaperLog); ++n) {
    switch (n) {
      case 0:  // to the hour part, the hour "02" deleted, 22 and the minute 40
        h.Press(Key::Backspace).Press(Key::Backspace).Press(Key::Backspace).Type("2240");
        break;
      case 9:
        h.Type("1").Press(Key::AltB).Press(Key::CtrlT).Type("4");
        break;
      case 14:
        h.Type("42").Type("XX9XX").Press(Key::AltW).Type("42");
        break;
      case 18:
        h.Type("01").Type("26").Press(Key::Enter);  // 00 is below 23: the date entry
        break;
      case 20:
        h.Type("0").Press(Key::AltM).Press(Key::CtrlT).Type("8");
        break;
      default:
        h.Type(kPaperLog[n].keys);
    }
    h.Type(CallOf(n)).Press(Key::Tab).Type(std::to_string(n + 1)).Press(Key::CtrlEnter);
  }
  ASSERT_TRUE(TypePaperLog(h).script_exhausted) << Dump(h.screen());

  std::vector<std::string> lines;
  for (const auto& line : h.folder.ReadLines("RA3OWN.LOG"))
    if (IsQsoLine(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), std::size(kPaperLog));
  int points = 0;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const PaperQso& q = kPaperLog[n];
    EXPECT_EQ(lines[n].substr(5, 24), std::string(q.band_mode) + " " + q.date + " " + q.time);
    EXPECT_EQ(TrimBlanks(lines[n].substr(56, 13)), CallOf(n));
    points += static_cast<int>(ParseNumber(TrimBlanks(lines[n].substr(81, 4))).value_or(0));
  }
  // The score table: 9 QSOs on 14 MHz CW, 11 on 21 MHz CW and 10 on 21 MHz SSB.
  const auto& s = h.screen();
  EXPECT_TRUE(TextAt(s, 29, 8, "   9    0"));
  EXPECT_TRUE(TextAt(s, 29, 9, "  11   10"));
  EXPECT_TRUE(TextAt(s, 29, 11, "  20   10" + PadLeft(std::to_string(points), 6)));
  // The recent QSOs with their typed times.
  EXPECT_TRUE(TextAt(s, 4, 20, "21  PH 00:58    " + Field(CallOf(29), 12)));
  EXPECT_TRUE(TextAt(s, 4, 14, "21  PH 00:24    " + Field(CallOf(23), 12)));

  // The next start reads the log back: the next time entry begins at its last hour.
  Harness again;
  again.folder.WriteLines("DXCC.lst", {"5 DL,DA", "3 G,M"});
  std::filesystem::copy_file(h.folder.path() / "RA3OWN.LOG", again.folder.path() / "RA3OWN.LOG");
  again.Wait(std::chrono::seconds(1));  // keys typed during the read-back are thrown away
  again.Type("26").Press(Key::Enter).Type("03");
  ASSERT_TRUE(TypePaperLog(again).script_exhausted);
  const DateTimeState& dt = again.station().datetime;
  EXPECT_EQ(dt.LastQsoHour, "00");
  EXPECT_EQ(dt.LastQsoMinute, "58");
  EXPECT_EQ(dt.QsoHour, "01") << "03 after 00:58 is the next hour";
  EXPECT_EQ(again.station().log.Count(), std::size(kPaperLog));
}

}  // namespace
}  // namespace zvk::testing
