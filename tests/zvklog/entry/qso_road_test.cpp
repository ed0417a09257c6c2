// The road of QSOs through the whole program: typed on the operating screen,
// scored, appended to the log file before the next key is read, listed and
// counted on the screen; then quitting, starting again with the log read
// back, and logging on.
#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/datetime/date_time_entry.h"

namespace zvk::testing {
namespace {

using namespace screen;
using std::chrono::seconds;

// What the program showed and had on disk when it asked for a key.
struct KeyRead {
  std::size_t qso_lines_on_disk;
  std::size_t qsos_in_memory;
  screen::TextScreen screen;
};

std::vector<std::string> QsoLinesOf(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const auto& line : log)
    if (IsQsoLine(line)) lines.push_back(line);
  return lines;
}

// Hands out the harness's keys and notes, before each key, what the station
// had on screen, in memory and in its log file.
class WatchedKeyboard : public platform::Keyboard {
 public:
  explicit WatchedKeyboard(Harness& h) : h_(h) {}
  Key ReadKey() override {
    std::size_t on_disk =
        h_.folder.Exists("RA3OWN.LOG") ? QsoLinesOf(h_.folder.ReadLines("RA3OWN.LOG")).size() : 0;
    reads.push_back({on_disk, station->log.Count(), station->ui.screen});
    return h_.fake.keyboard.ReadKey();
  }
  bool KeyPressed() override { return h_.fake.keyboard.KeyPressed(); }
  bool WaitForKey(platform::MonoTime deadline) override {
    return h_.fake.keyboard.WaitForKey(deadline);
  }
  const RunState* station = nullptr;
  std::vector<KeyRead> reads;

 private:
  Harness& h_;
};

// Builds the key script and remembers where each QSO's logging key stands.
struct Script {
  Harness& h;
  std::size_t keys = 0;

  Script& Type(std::string_view text) {
    h.Type(text);
    keys += text.size();
    return *this;
  }
  Script& Press(Key key) {
    h.Press(key);
    ++keys;
    return *this;
  }
  Script& Wait(seconds s) {
    h.Wait(s);
    return *this;
  }
  // Call, Tab, exchange (empty: the one the typing check fills in), logging
  // key; returns the position of the logging key in the script.
  std::size_t Qso(std::string_view call, std::string_view exchange, Key logging_key = Key::CtrlEnter) {
    Type(call).Press(Key::Tab).Type(exchange);
    std::size_t at = keys;
    Press(logging_key);
    return at;
  }
};

// The fake platform with its keyboard watched.
struct WatchedPlatform {
  explicit WatchedPlatform(Harness& h)
      : keyboard(h),
        platform{h.fake.console, keyboard,       h.fake.clock,
                 h.fake.speaker, h.fake.keying,  h.fake.transmitter, h.fake.random, h.fake.rig,
                 [&h] { return h.fake.free_memory; }, h.folder.path()} {}
  WatchedKeyboard keyboard;
  platform::Platform platform;
};

// The start-up of an OPERATING station RA3OWN on 14 MHz CW with a country
// list and a station list that knows member Q3MEM, then the QSO cycles: the
// log rebuilt (an existing one read back), the first serial asked for when
// the log gives none, the operating screen and the contest date.
RunResult Operate(Harness& h, WatchedPlatform& watched) {
  return h.Run(watched.platform, [&](RunState& st) {
    watched.keyboard.station = &st;
    InitCharHandlers(st);
    st.startup.QsoCapacity = kMaxQsoCapacity;
    LoadDxccList(st);
    st.scoring.Index.Entries = {NewWorkedEntry("Q3MEM", "42", /*from_station_list=*/true)};
    st.settings.OwnCall = "RA3OWN";
    st.settings.Band = 4;
    st.settings.OperatingMode = kCw;
    AnalyseOwnCall(st);
    st.startup.ExistingLogFound = std::filesystem::exists(StationFile(st, ".LOG"));
    ReplaceLogWithRebuild(st);
    WriteSummaryHeader(st);
    if (st.settings.SentNumber.empty() && !st.settings.IsMember) AskFirstSerial(st);
    DrawOperatingScreen(st);
    ReadSystemDate(st);
    st.operating.EndCode = kQsoLog;
    ResetRate(st);
    for (;;) RunQsoCycle(st);
  });
}

// The QSOs of the first run, with the columns 57 to 91 of their lines.
struct RoadQso {
  const char* worked;  // frequency, mode, time, sent (columns 6-55)
  const char* call_to_end;
};
const RoadQso kFirstRun[] = {
    {"14000 CW 2003-04-26 1200 RA3OWN       599 001     ", "Q2ABC        599 ZVK-123   10  123 "},
    {"14000 CW 2003-04-26 1201 RA3OWN       599 002     ", "DL1ABC       599 005        5      "},
    {"14000 CW 2003-04-26 1202 RA3OWN       599 003     ", "Q2ABC        599 ZVK-123    -      "},
    {"14000 PH 2003-04-26 1203 RA3OWN       59  004     ", "Q2ABC        59  ZVK-123   10  123 "},
    {"21000 PH 2003-04-26 1204 RA3OWN       59  005     ", "RA9ABC       59  012        5      "},
    {"21000 CW 2003-04-26 1205 RA3OWN       599 006     ", "Q3MEM        599 ZVK-42    10   42 "},
    {"21000 CW 2003-04-26 1206 RA3OWN       599 007     ", "RA3XYZ       599 007        2      "},
    {" 7000 CW 2003-04-26 1207 RA3OWN       599 008     ", "G3ABC        599 123        5      "},
};

std::string LineOf(const RoadQso& q) { return std::string("QSO: ") + q.worked + " " + q.call_to_end; }

// Every time the program waits for a key, each QSO it holds is in the log file.
void ExpectEveryQsoOnDiskAtEachKey(const std::vector<KeyRead>& reads) {
  for (std::size_t i = 0; i < reads.size(); ++i)
    ASSERT_EQ(reads[i].qso_lines_on_disk, reads[i].qsos_in_memory) << "key " << i;
}


TEST(QsoRoad, TypedQsosAreScoredStoredListedAndReadBackAfterARestart) {
  Harness h;
  h.folder.WriteLines("DXCC.lst", {"5 DL,DA", "3 G,M"});
  Script script{h};
  script.Press(Key::Enter);  // the first serial number: 001 as proposed
  std::vector<std::size_t> logged;
  logged.push_back(script.Qso("q2abc", "z123"));  // member, new multiplier: Z gives "ZVK-"
  script.Wait(seconds(60));
  logged.push_back(script.Qso("dl1abc", "5", Key::F12));  // foreign, other points group
  script.Wait(seconds(60));
  // A dupe (Ctrl+J logs); the member number known since the first QSO is filled in.
  logged.push_back(script.Qso("q2abc", "", Key::Char(10)));
  script.Wait(seconds(60)).Press(Key::AltM);
  logged.push_back(script.Qso("q2abc", ""));  // the same call in SSB
  script.Wait(seconds(60)).Press(Key::AltB);
  logged.push_back(script.Qso("ra9abc", "12"));  // home country, other call area
  script.Wait(seconds(60)).Press(Key::AltM);
  logged.push_back(script.Qso("q3mem", ""));  // member of the station list: exchange filled in
  script.Wait(seconds(60));
  logged.push_back(script.Qso("ra3xyz", "7"));  // home country, own call area
  script.Wait(seconds(60)).Press(Key::AltV).Press(Key::AltV);
  logged.push_back(script.Qso("g3abc", "123"));  // foreign, in the list's third group
  script.Press(Key::AltQ).Type("y");

  WatchedPlatform first(h);
  RunResult result = Operate(h, first);
  ASSERT_TRUE(result.ended) << Dump(h.screen());
  EXPECT_EQ(result.exit_code, 0);
  const auto& reads = first.keyboard.reads;
  ASSERT_EQ(reads.size(), script.keys);
  ExpectEveryQsoOnDiskAtEachKey(reads);

  // The log: header, the lines byte for byte, the trailer.
  auto log = h.folder.ReadLines("RA3OWN.LOG");
  const auto qso_lines = QsoLinesOf(log);
  ASSERT_EQ(qso_lines.size(), std::size(kFirstRun));
  for (std::size_t i = 0; i < qso_lines.size(); ++i) EXPECT_EQ(qso_lines[i], LineOf(kFirstRun[i])) << i;
  EXPECT_EQ(log.front(), "START-OF-LOG: 2.0");
  EXPECT_NE(std::find(log.begin(), log.end(), "END-OF-LOG:"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "FINAL SCORE:     47 * 3 = 141"), log.end());

  // Each QSO on its way: what the screen showed when the logging key was
  // read, and when the next key was.
  const auto& at_dupe = reads[logged[2]].screen;
  EXPECT_TRUE(TextAt(at_dupe, 53, 21, " DUPE", Yellow, Red));
  EXPECT_TRUE(TextAt(at_dupe, 50, 11, "14  CW 12:00 001      ZVK-123 "));
  const auto& member_filled = reads[logged[5]].screen;
  EXPECT_TRUE(TextAt(member_filled, 41, 21, "ZVK-42  "));
  EXPECT_TRUE(TextAt(member_filled, 60, 17, "Needed CW mult:"));
  EXPECT_TRUE(TextAt(member_filled, 60, 18, "1.8 3.5 7 14 21 28 "));
  for (std::size_t n = 0; n < logged.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const KeyRead& after = reads[logged[n] + 1];
    EXPECT_EQ(after.qsos_in_memory, n + 1);
    // The next QSO: its serial number, empty fields, the QSO just logged at the bottom of the list.
    EXPECT_TRUE(TextAt(after.screen, 32, 21, ZeroPad(static_cast<long>(n) + 2, 3) + "      "));
    EXPECT_TRUE(BlankIn(after.screen, 20, 21, 31, 21));
    EXPECT_TRUE(BlankIn(after.screen, 41, 21, 58, 21));
    EXPECT_EQ(RowText(after.screen, 20, 20, 30), std::string(kFirstRun[n].call_to_end, 11));
  }
  // The score table after the eighth QSO, the current band (7 MHz) in the entry line's colours.
  const auto& last = reads[logged.back() + 1].screen;
  EXPECT_TRUE(TextAt(last, 29, 7, "   1    0     5   0 ", Blue, LightGrey));
  EXPECT_TRUE(TextAt(last, 29, 8, "   3    1    25   2 ", LightGrey, Blue));
  EXPECT_TRUE(TextAt(last, 29, 9, "   2    1    17   1 ", LightGrey, Blue));
  EXPECT_TRUE(TextAt(last, 29, 11, "   6    2    47   3 ", Blue, LightGrey));
  EXPECT_TRUE(TextAt(last, 14, 2, " 2.6"));
  EXPECT_TRUE(TextAt(last, 4, 14, "14  CW 12:01    DL1ABC      002      005        5     "));
  EXPECT_TRUE(TextAt(last, 4, 20, "7   CW 12:07    G3ABC       008      123        5     "));
  const RunState& st = h.station();
  EXPECT_EQ(st.logging.LastLoggedCall, "G3ABC");
  EXPECT_EQ(st.logging.LastLoggedSent, "008");
  EXPECT_EQ(st.datetime.LastQsoHour, "12");
  EXPECT_EQ(st.datetime.LastQsoMinute, "07");
  EXPECT_EQ(std::accumulate(st.scoring.Rate.Counts.begin(), st.scoring.Rate.Counts.end(), 0), 8)
      << "every live QSO counts in the rate";

  // Starting again: the QSOs read back and scored afresh, on the band and
  // mode of the last line, the next QSO sent the serial after the last.
  const auto first_log = log;
  Script again{h};
  again.Wait(seconds(1));  // keys typed during the read-back would be thrown away
  again.Qso("g3abc", "123");                   // worked before the restart: a dupe
  again.Qso("q2abc", "", Key::F12);            // known from the log read back; a multiplier on this band
  WatchedPlatform second(h);
  ASSERT_TRUE(Operate(h, second).script_exhausted) << Dump(h.screen());
  ExpectEveryQsoOnDiskAtEachKey(second.keyboard.reads);
  EXPECT_EQ(h.folder.ReadLines("RA3OWN.BAK"), first_log);
  const auto& resumed = second.keyboard.reads.front().screen;
  EXPECT_TRUE(TextAt(resumed, 3, 21, " 7   CW ", Blue, LightGrey));
  EXPECT_TRUE(TextAt(resumed, 32, 21, "009      "));
  EXPECT_TRUE(TextAt(resumed, 29, 11, "   6    2    47   3 ", Blue, LightGrey));
  EXPECT_TRUE(TextAt(resumed, 4, 20, "7   CW 12:07    G3ABC       008      123        5     "));
  const auto relogged = QsoLinesOf(h.folder.ReadLines("RA3OWN.LOG"));
  ASSERT_EQ(relogged.size(), std::size(kFirstRun) + 2);
  for (std::size_t i = 0; i < std::size(kFirstRun); ++i) EXPECT_EQ(relogged[i], qso_lines[i]) << i;
  EXPECT_EQ(relogged[8].substr(5), " 7000 CW 2003-04-26 1207 RA3OWN       599 009      G3ABC        599 123        -      ");
  EXPECT_EQ(relogged[9].substr(5), " 7000 CW 2003-04-26 1207 RA3OWN       599 010      Q2ABC        599 ZVK-123   10  123 ");
  EXPECT_EQ(h.station().scoring.Counters.At(kTotalRow, kMults), 4);
}

}  // namespace
}  // namespace zvk::testing
