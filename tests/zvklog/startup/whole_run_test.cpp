// Whole runs of the program as a station uses it: the setup of a new user in
// an empty folder, a few QSOs, quitting, and starting again on the same log.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/setup/setup_script.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;
using testing::Harness;
using testing::Pause;
using testing::Play;
using testing::ScreenIsReset;
using testing::Steps;

// Lines as a file holds them: each ended by CR LF.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A new user with a home-country call: every dialog answered, the RDA
// among them, OPERATING on COM2, the first serial number as offered.
const Steps kNewUserSetup{
    Key::Enter,  // any key past the message that DXCC.lst is missing
    "ra3abc", Key::Enter,
    Key::Enter,  // "RA3ABC.log is not found. OK?"
    Key::Enter,  // no ZVK number: the station sends serial numbers
    Key::Down, Key::Enter,  // SOAB-LP
    "Ivan Petrov", Key::Enter,
    "ra3abc@example.org", Key::Enter,
    "Lenina 1", Key::Enter, "Moscow", Key::Enter, Key::Enter,
    "mo-12", Key::Enter,
    Key::Enter,             // OPERATING
    Key::Down, Key::Enter,  // COM2
    Key::Enter,             // "Sent Nr:" 001
};

// Three QSOs a minute apart, then Alt+Q and Y.
const Steps kFirstQsos{
    "q2abc", Key::F12, "zvk123", Key::F12, Pause{60s},
    "ra9xyz", Key::F12, "5", Key::F12, Pause{60s},
    "dl1abc", Key::F12, "12", Key::F12,
    Key::AltQ, "y",
};

const std::vector<std::string> kHeader{
    "START-OF-LOG: 2.0",
    "CREATED-BY: NOVALT software",
    "CONTEST: ZVK CONTEST",
    "CALLSIGN: RA3ABC",
    "ZVK-NUMBER: ",
    "SECTION (RDA): MO-12",
    "CATEGORY: SOAB-LP",
    "NAME: Ivan Petrov",
    "E-MAIL: ra3abc@example.org",
    "ADDRESS: Lenina 1",
    "ADDRESS: Moscow",
    "ADDRESS: ",
    "CLUB: ",
    "EQUIPMENT: ",
    "ANTENNAE: ",
    "SOAPBOX: ",
};
// The summary's header: no format lines, no empty address line.
const std::vector<std::string> kSummaryHeader{
    "CONTEST: ZVK CONTEST",
    "CALLSIGN: RA3ABC",
    "ZVK-NUMBER: ",
    "SECTION (RDA): MO-12",
    "CATEGORY: SOAB-LP",
    "NAME: Ivan Petrov",
    "E-MAIL: ra3abc@example.org",
    "ADDRESS: Lenina 1",
    "ADDRESS: Moscow",
    "CLUB: ",
    "EQUIPMENT: ",
    "ANTENNAE: ",
    "SOAPBOX: ",
};

// Own call RA3ABC (home country, call area 3): a member 10 points, a
// station of call area 9 5 points, one abroad 2 points.
const std::vector<std::string> kFirstQsoLines{
    "QSO: 14000 CW 2003-04-26 1200 RA3ABC       599 001      Q2ABC        599 ZVK-123   10  123 ",
    "QSO: 14000 CW 2003-04-26 1201 RA3ABC       599 002      RA9XYZ       599 005        5      ",
    "QSO: 14000 CW 2003-04-26 1202 RA3ABC       599 003      DL1ABC       599 012        2      ",
};

std::vector<std::string> ScoreTable(const std::vector<std::string>& band14, const std::string& total,
                                    const std::string& qsos, const std::string& points,
                                    const std::string& mults, const std::string& final_score) {
  return {"",
          "SCORE TABLE:",
          "----------------------------------",
          "Band         QSOs:   Points  Mults",
          "           CW   SSB",
          "----------------------------------",
          "1.8         0     0      0      0",
          "3.5         0     0      0      0",
          "7           0     0      0      0",
          band14[0],
          "21          0     0      0      0",
          "28          0     0      0      0",
          "",
          total,
          "----------------------------------",
          "",
          qsos,
          points,
          mults,
          "",
          final_score,
          "",
          "* NOVALT software"};
}

const std::vector<std::string> kFirstScore =
    ScoreTable({"14          3     0     17      1"}, "Total       3     0     17      1",
               "Total  QSOs:      3", "       Points:   17", "       Mults:     1",
               "FINAL SCORE:     17 * 1 = 17");

TEST(WholeRun, NewUserInAnEmptyFolderSetsUpLogsAndQuits) {
  Harness h;
  Play(h, kNewUserSetup);
  Play(h, kFirstQsos);
  auto result = h.RunProgram();
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  ASSERT_FALSE(result.script_exhausted);
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(ScreenIsReset(h.screen()));

  EXPECT_EQ(h.folder.FileNames(),
            (std::vector<std::string>{"RA3ABC.LOG", "RA3ABC.SUM", "ZVK-TEST.ini"}));
  // Band 14 MHz, CW, OPERATING, COM2, SOAB-LP; the next serial; the keyer's defaults.
  EXPECT_EQ(h.folder.Read("ZVK-TEST.ini"), Crlf({"RA3ABC", "41122", "004", "T1914025100"}));
  auto log = Join(Join(kHeader, kFirstQsoLines), {"END-OF-LOG:"});
  EXPECT_EQ(h.folder.Read("RA3ABC.LOG"), Crlf(Join(log, kFirstScore)));
  EXPECT_EQ(h.folder.Read("RA3ABC.SUM"), Crlf(Join(kSummaryHeader, kFirstScore)));
  EXPECT_EQ(h.fake.keying.opened_choice, 2);
}

}  // namespace
}  // namespace zvk
