/*
 * Tests how a station's log is named, appended to and rebuilt at start-up, using real files in the
 * folder of a Harness. A test puts files and keys in place, passes Run a body that works on the
 * RunState, and then checks the folder, the screen, the station state or the result that Run
 * returns. For the rebuild tests, OldLog composes an old file and ReadBack runs
 * ReplaceLogWithRebuild on it, with hooks before and after that step. The header lines the new
 * file must start with are captured in the after hook, from the state the rebuild leaves.
 */
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "log_test_support.h"
#include "support/file_size_limit.h"
#include "support/harness.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/serial.h"

namespace zvk {
namespace {

using testing::EnterQso;
using testing::FileSizeLimit;
using testing::Harness;
using testing::QsoInput;
using testing::QsoLines;
using testing::RunResult;
using testing::SetUpStation;
using testing::WorkedQsos;

TEST(StationFile, NamesFollowTheOwnCall) {
  Harness h;
  h.Run([&](RunState& st) {
    // The slash cannot stand in a file name, so it becomes a hyphen: Q1OWN/P gives Q1OWN-P, and
    // the extension is appended.
    st.settings.OwnCall = "Q1OWN/P";
    EXPECT_EQ(StationFile(st, ".LOG"), h.folder / "Q1OWN-P.LOG");
    EXPECT_EQ(StationFile(st, ".BAK"), h.folder / "Q1OWN-P.BAK");
    EXPECT_EQ(StationFile(st, ".SUM"), h.folder / "Q1OWN-P.SUM");
  });
}

// A station file is found in any case when only one file of its name is
// there; with two that differ only in case, the name as written wins.
TEST(StationFile, FoundInAnyCase) {
  // A name in files that ends with a slash is made as a folder, the others as files of one byte.
  // Where two files differ from the wanted name only in case, neither is picked, so the result is
  // the name as written although no such file exists.
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string used;
  } cases[] = {
      {"none: the name as written", {}, "Q1OWN.LOG"},
      {"one in another case", {"q1own.log"}, "q1own.log"},
      {"the name as written among others", {"Q1OWN.LOG", "q1own.log"}, "Q1OWN.LOG"},
      {"two others: neither", {"Q1own.log", "q1own.log"}, "Q1OWN.LOG"},
      {"a folder of that name is no station file", {"q1own.log/"}, "Q1OWN.LOG"},
  };
  for (const auto& c : cases) {
    Harness h;
    // Rows with two spellings need a file system that tells case apart, or the second write would
    // replace the first.
    for (const auto& name : c.files) {
      if (name.ends_with('/'))
        std::filesystem::create_directory(h.folder / name.substr(0, name.size() - 1));
      else
        h.folder.Write(name, "x");
    }
    h.Run([&](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      EXPECT_EQ(StationFile(st, ".LOG"), h.folder / c.used) << c.what;
    });
  }
}

TEST(ShowCaseClashes, NamesTheFilesNotUsedOnce) {
  Harness h;
  // q1own.SUM is the only file of its name, so it is in use and must stay out of the message; the
  // other two names exist in two spellings.
  for (const char* name : {"Q1OWN.LOG", "q1own.log", "ZVK-TEST.ini", "zvk-test.ini", "q1own.SUM"})
    h.folder.Write(name, "x");
  std::string shown;
  // -1 cannot pass the final check for 0, so a body that stops before the second call is noticed.
  int rows_added_again = -1;
  h.Run([&](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    ShowCaseClashes(st);
    // Read after the call, because SetupRow then points at the row that holds the message.
    shown = testing::RowText(h.screen(), st.startup.SetupRow);
    const int row = st.startup.SetupRow;
    ShowCaseClashes(st);
    rows_added_again = st.startup.SetupRow - row;
  });
  EXPECT_NE(shown.find("Not used, the name differs only in case: zvk-test.ini, q1own.log"),
            std::string::npos)
      << shown;
  EXPECT_EQ(rows_added_again, 0);
}

// Every reader of the call checks it; should any other text reach a file
// name, nothing is opened under it.
TEST(StationFile, NoNameFromAnythingButACallsCharacters) {
  using namespace std::string_literals;
  // call is a std::string because one row holds a NUL, which would end a C string early. shown is
  // the name as the report prints it: control characters become ? and a slash becomes a hyphen,
  // yet the call is refused all the same, as are a trailing blank and an empty call.
  struct Case {
    std::string call;
    const char* shown;
  } cases[] = {
      {"Q1\0OWN"s, "Q1?OWN.LOG"}, {"Q1OWN\x1b", "Q1OWN?.LOG"}, {"Q1OWN ", "Q1OWN .LOG"},
      {"../Q1", "..-Q1.LOG"},    {"", ".LOG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.call));
    Harness h;
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = c.call;
      StationFile(st, ".LOG");
    });
    ASSERT_TRUE(result.io_error);
    EXPECT_EQ(result.io_error->Report(), std::string("cannot use ") + c.shown + ": Invalid argument");
    EXPECT_TRUE(h.folder.FileNames().empty());
  }
}

// The form of the sent number decides the kind of station. ZVK12345 becomes ZVK-1234, cut to four
// digits and repeated in MemberNumber, with the counter left alone. Without the prefix, 5 becomes
// 005 and sets the counter to 5. A leading blank prevents the padding but not the counting, and
// text that is no number, such as ABC or -12, stays as it is and sets the counter to 0.
TEST(NormaliseSent, MemberOrSerialForm) {
  struct Case {
    const char* sent;
    const char* normalised;
    bool member;
    const char* member_number;
    int counter;  // -1: unchanged
  } cases[] = {
      {"ZVK-123 ", "ZVK-123", true, "123", -1}, {"ZVK42", "ZVK-42", true, "42", -1},
      {"ZVK12345", "ZVK-1234", true, "1234", -1}, {"057     ", "057", false, "", 57},
      {"5", "005", false, "", 5},                 {"12", "012", false, "", 12},
      {"1234    ", "1234", false, "", 1234},      {"123456", "1234", false, "", 1234},
      {" 12", " 12", false, "", 12},              {"ABC", "ABC", false, "", 0},
      {"", "", false, "", 0},                     {"-12", "-12", false, "", 0},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      st.settings.SentNumber = c.sent;
      // IsMember starts as the opposite of the expected value, and 77 and 99 occur in no row, so a
      // field that NormaliseSent fails to set shows up.
      st.settings.IsMember = !c.member;
      st.settings.MemberNumber = "77";
      st.logging.SerialCounter = 99;
      NormaliseSent(st);
      SCOPED_TRACE(c.sent);
      EXPECT_EQ(st.settings.SentNumber, c.normalised);
      EXPECT_EQ(st.settings.IsMember, c.member);
      EXPECT_EQ(st.settings.MemberNumber, c.member_number);
      EXPECT_EQ(st.logging.SerialCounter, c.counter < 0 ? 99 : c.counter);
    });
  }
}

TEST(StoreQso, AppendsTheLineAndPadsTheWorkingFields) {
  // StoreQso changes the entry fields as well as the file: the call is padded to 11 characters and
  // both numbers to 8, so 7 becomes 007 and five blanks, and an empty exchange becomes eight
  // blanks. The mode also decides the report: kCw gives CW with 599, kSsb gives PH with 59.
  struct Case {
    QsoInput q;
    const char* line;
    const char* call_field;
    const char* sent_field;
    const char* exchange_field;
  } cases[] = {
      {{"Q2ABC", "001", "ZVK123", 4, kCw, "12", "34"},
       "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ",
       "Q2ABC      ", "001     ", "ZVK-123 "},
      {{"DL1ABC", "ZVK-42", "7", 1, kSsb, "00", "05"},
       "QSO:  1800 PH 2003-04-26 0005 Q1OWN        59  ZVK-42   DL1ABC       59  007        2      ",
       "DL1ABC     ", "ZVK-42  ", "007     "},
      {{"UA9ABCDEFGH", "1234", "", 6, kCw, "23", "59"},
       "QSO: 28000 CW 2003-04-26 2359 Q1OWN        599 1234     UA9ABCDEFGH  599            5      ",
       "UA9ABCDEFGH", "1234    ", "        "},
  };
  for (const auto& c : cases) {
    Harness h;
    h.folder.WriteLines("Q1OWN.LOG", {"START-OF-LOG: 2.0"});
    h.Run([&](RunState& st) {
      SetUpStation(st);
      EnterQso(st, c.q);
      StoreQso(st);
      EXPECT_EQ(st.entry.CallField, c.call_field);
      EXPECT_EQ(st.settings.SentNumber, c.sent_field);
      EXPECT_EQ(st.entry.ExchangeField, c.exchange_field);
    });
    auto lines = h.folder.ReadLines("Q1OWN.LOG");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "START-OF-LOG: 2.0");
    EXPECT_EQ(lines[1], c.line);
    EXPECT_EQ(h.folder.Read("Q1OWN.LOG").substr(19 + 91), "\r\n");
  }
}

TEST(StoreQso, CreatesAMissingLog) {
  Harness h;
  h.Run([&](RunState& st) {
    SetUpStation(st, "Q1OWN/P");
    EnterQso(st, {"Q2ABC", "001", "005"});
    StoreQso(st);
  });
  EXPECT_EQ(QsoLines(h.folder.ReadLines("Q1OWN-P.LOG")).size(), 1u);
}

TEST(StoreQso, AFailedAppendEndsWithTheReportAndKeepsTheLoggedQsos) {
  // A QSO line with its line end takes 93 bytes, so these limits let through nothing, one byte, a
  // part of the line, and all but the last byte.
  for (rlim_t room : {0, 1, 40, 92}) {
    Harness h;
    std::string before;
    auto result = h.Run([&](RunState& st) {
      SetUpStation(st);
      for (const char* call : {"Q2ABC", "Q3DEF"}) {
        EnterQso(st, {call, "001", "005"});
        StoreQso(st);
      }
      before = h.folder.Read("Q1OWN.LOG");
      // Set after the first two QSOs, so that only the third append can run into the limit. The
      // file must then return to the content in before: bytes that got through are taken out
      // again.
      FileSizeLimit limit(before.size() + room);
      EnterQso(st, {"Q4GHI", "002", "006"});
      StoreQso(st);
    });
    SCOPED_TRACE(room);
    ASSERT_TRUE(result.io_error.has_value());
    EXPECT_EQ(result.io_error->Report(), "cannot write Q1OWN.LOG: File too large");
    EXPECT_EQ(h.folder.Read("Q1OWN.LOG"), before);
    EXPECT_EQ(WorkedQsos(h.folder.ReadLines("Q1OWN.LOG")).size(), 2u);
  }
}

// The old log of a station: a header, QSO lines, lines to skip and a trailer.
std::vector<std::string> OldLog(const std::vector<std::string>& qso_lines) {
  // The trailer lines do not start with QSO:, so a rebuild leaves them out. With no QSO lines
  // given, the result is a log of header and trailer only.
  std::vector<std::string> lines = {"START-OF-LOG: 2.0", "CALLSIGN: Q1OWN", "SOAPBOX: "};
  lines.insert(lines.end(), qso_lines.begin(), qso_lines.end());
  lines.insert(lines.end(), {"END-OF-LOG:", "", "SCORE TABLE:"});
  return lines;
}

// The own call is Q1OLD while the station is Q1OWN, so a rebuilt line can be told from a copied
// one.
const std::string kLine1 =
    "QSO: 14000 CW 2003-04-26 1234 Q1OLD        599 001      Q2ABC        599 ZVK-123   10  123 ";
const std::string kLine2 =
    "QSO:  3500 PH 2003-04-26 1301 Q1OLD        59  002      DL1ABC       59  5/12       2      ";
// ZVK7 lacks its hyphen, which gives the rebuild something to normalise. As the last line it also
// supplies the state that is restored.
const std::string kLine3 =
    "QSO: 21000 PH 2003-04-26 1402 Q1OLD        59  057      RA9XYZ       59  ZVK7      10    7 ";

// Runs the start-up rebuild on a folder that holds Q1OWN.LOG.
RunResult ReadBack(Harness& h, const std::function<void(RunState&)>& before = {},
                   const std::function<void(RunState&)>& after = {}) {
  return h.Run([&](RunState& st) {
    SetUpStation(st);
    st.startup.ExistingLogFound = true;
    // ZVK-9 is in none of the old logs, so a sent number that was kept can be told from one taken
    // from a line. before runs after these settings and can therefore override them.
    st.settings.SentNumber = "ZVK-9";
    if (before) before(st);
    ReplaceLogWithRebuild(st);
    if (after) after(st);
  });
}

TEST(ReadBackLog, RebuildsTheQsoLinesWithTheCurrentOwnCall) {
  Harness h;
  // Two of the five lines do not count: one is too short and one has a blank ahead of QSO:. They
  // are missing from the new log, but the .BAK file keeps the old content line for line.
  auto old = OldLog({kLine1, "QSO: too short to be one", " " + kLine1, kLine2, kLine3});
  h.folder.WriteLines("Q1OWN.LOG", old);
  std::vector<std::string> header;
  auto result = ReadBack(h, {}, [&](RunState& st) { header = LogHeaderLines(st); });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  auto lines = h.folder.ReadLines("Q1OWN.LOG");
  ASSERT_EQ(lines.size(), header.size() + 3);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), lines.begin()));
  // Besides the own call, the exchanges change: 5/12 comes back as 005/ and ZVK7 as ZVK-7. The
  // points stay as they were.
  const char* expected[] = {
      "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ",
      "QSO:  3500 PH 2003-04-26 1301 Q1OWN        59  002      DL1ABC       59  005/       2      ",
      "QSO: 21000 PH 2003-04-26 1402 Q1OWN        59  057      RA9XYZ       59  ZVK-7     10    7 ",
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[header.size() + i], expected[i]);
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), old);
}

TEST(ReadBackLog, RestoresTheStateOfTheLastQsoLine) {
  Harness h;
  h.folder.WriteLines("Q1OWN.LOG", OldLog({kLine1, kLine2, kLine3}));
  ReadBack(h);
  const RunState& st = h.station();
  // The values come from kLine3: 21000 gives band 5, PH gives kSsb, and 1402 is split into hour
  // and minute. Its sent number 057 replaces ZVK-9 and sets the counter to 57.
  EXPECT_EQ(st.settings.Band, 5);
  EXPECT_EQ(st.settings.OperatingMode, kSsb);
  EXPECT_EQ(st.logging.LastLoggedCall, "RA9XYZ");
  EXPECT_EQ(st.logging.LastLoggedSent, "057");
  EXPECT_EQ(st.settings.SentNumber, "057");
  EXPECT_FALSE(st.settings.IsMember);
  EXPECT_EQ(st.logging.SerialCounter, 57);
  EXPECT_EQ(st.datetime.LastQsoHour, "14");
  EXPECT_EQ(st.datetime.LastQsoMinute, "02");
  EXPECT_TRUE(testing::TextAt(h.screen(), 15, st.startup.SetupRow, "Reading log:"));
}

TEST(ReadBackLog, NextSentNumberFollowsTheLastLine) {
  // The sent number of the last line is normalised and then advanced once: 5 becomes 005 and goes
  // out as 006, and 999 grows to 1000. 9999 is the ceiling and is repeated, and a member number
  // does not move.
  struct Case {
    const char* last_sent;
    bool member;
    const char* member_number;
    const char* first_sent;  // by the first QSO after the start
  } cases[] = {
      {"057", false, "", "058"},          {"5", false, "", "006"},
      {"999", false, "", "1000"},         {"1234", false, "", "1235"},
      {"9999", false, "", "9999"},        {"ZVK-123", true, "123", "ZVK-123"},
      {"ZVK42", true, "42", "ZVK-42"},
  };
  for (const auto& c : cases) {
    Harness h;
    std::string line = BuildQsoLine("Q1OWN", {.date = "2003-04-26", .band = 4, .mode = kCw,
                                              .hour = "12", .minute = "00", .call = "Q2ABC",
                                              .sent = c.last_sent, .received = "005",
                                              .score = QsoScore{" 2", "    "}});
    // kLine1 comes first with sent number 001, so a result of 002 would mean that the wrong line
    // was used.
    h.folder.WriteLines("Q1OWN.LOG", OldLog({kLine1, line}));
    // Membership is switched off beforehand, so it can only be true if the log line set it.
    ReadBack(h, [](RunState& st) { st.settings.IsMember = false; },
             [](RunState& st) { AdvanceSerial(st, +1); });
    SCOPED_TRACE(c.last_sent);
    EXPECT_EQ(h.station().settings.IsMember, c.member);
    EXPECT_EQ(h.station().settings.MemberNumber, c.member_number);
    EXPECT_EQ(h.station().settings.SentNumber, c.first_sent);
  }
}

TEST(ReadBackLog, ALogWithoutQsosKeepsTheSentNumber) {
  // The third log has a QSO: line of 45 characters, too short to count. In all three cases the new
  // log is the header alone, and the band and sent number keep their values from before the
  // rebuild.
  for (auto old : {OldLog({}), std::vector<std::string>{}, OldLog({"QSO: " + std::string(40, 'x')})}) {
    Harness h;
    h.folder.WriteLines("Q1OWN.LOG", old);
    std::vector<std::string> header;
    ReadBack(h, {}, [&](RunState& st) { header = LogHeaderLines(st); });
    EXPECT_EQ(h.station().settings.SentNumber, "ZVK-9");
    EXPECT_EQ(h.station().settings.Band, 4);
    EXPECT_EQ(h.folder.ReadLines("Q1OWN.LOG"), header);
    EXPECT_EQ(h.folder.ReadLines("Q1OWN.BAK"), old);
  }
}

TEST(ReadBackLog, KeysPressedMeanwhileAreThrownAway) {
  Harness h;
  h.folder.WriteLines("Q1OWN.LOG", OldLog({kLine1, kLine2}));
  h.Type("Q3XYZ").Press(Key::Enter);
  ReadBack(h);
  // Five characters and Enter make six keys. They are read during the rebuild, so none is left to
  // act as input afterwards.
  EXPECT_EQ(h.fake.keyboard.KeysRead(), 6u);
  EXPECT_TRUE(h.fake.keyboard.Exhausted());
}

TEST(ReadBackLog, GarbledAndBinaryLinesNeverStopIt) {
  Harness h;
  std::string binary;
  // The byte values include LF, so the first copy breaks into two lines: the first is too short
  // for a QSO, the second does not start with QSO:.
  for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
  // Three lines survive: kLine1 cut after 60 characters, kLine2, and the QSO: followed by 200
  // blanks. The call starts at offset 56, so the cut leaves Q2AB of it. LF, CR LF and CR CR LF are
  // mixed as line ends.
  h.folder.Write("Q1OWN.LOG", "QSO: " + binary + "\r\n" + kLine1.substr(0, 60) + "\n" +
                                  std::string(5000, 'Q') + "\r\r\n" + kLine2 + "\n\n" +
                                  "QSO:" + std::string(200, ' ') + "\r\n" + binary);
  auto result = ReadBack(h);
  ASSERT_FALSE(result.io_error);
  auto lines = QsoLines(h.folder.ReadLines("Q1OWN.LOG"));
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_EQ(line.size(), kQsoLineLength);
  // The cut line ends inside the call: neither call nor exchange is taken from it.
  EXPECT_EQ(lines[0],
            "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001                   599            2      ");
  EXPECT_EQ(lines[1],
            "QSO:  3500 PH 2003-04-26 1301 Q1OWN        59  002      DL1ABC       59  005/       2      ");
}

}  // namespace
}  // namespace zvk
