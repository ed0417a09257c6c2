// The log header, the summary file, the score table, the reading of an
// existing log's header and the quit sequence.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <filesystem>

#include "support/bytes_read.h"
#include "support/harness.h"
#include "zvklog/log/existing_log.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/score_table.h"
#include "zvklog/quit/quit_sequence.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::RunResult;
using testing::TextAt;

// Puts CR LF after each line, the last included, so that a test can compare a whole file byte for
// byte and not only its lines.
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A member station whose second address line is empty, which brings out the difference between the
// two headers: the log keeps the gap, the summary drops it. MemberNumber, IsMember and SentNumber
// are set to agree, since nothing here derives one from another.
void FillEntrant(RunState& st) {
  auto& settings = st.settings;
  settings.OwnCall = "Q1OWN";
  settings.MemberNumber = "123";
  settings.IsMember = true;
  settings.SentNumber = "ZVK-123";
  settings.Category = "SOAB-CW";
  settings.Name = "Olga Ivanova";
  settings.Email = "q1own@example.org";
  settings.Address = {"Street 1", "", "Town"};
  settings.Club = "ZVK";
}

TEST(LogHeader, SixteenLinesForAMember) {
  Harness h;
  h.Run([](RunState& st) {
    FillEntrant(st);
    WriteLogHeader(st);
  });
  // An empty value still gets its line, with the key, the colon and a blank, as for the second
  // ADDRESS, EQUIPMENT and SOAPBOX. That keeps the count at sixteen.
  const std::vector<std::string> expected{
      "START-OF-LOG: 2.0",        "CREATED-BY: NOVALT software", "CONTEST: ZVK CONTEST",
      "CALLSIGN: Q1OWN",          "ZVK-NUMBER: 123",             "SECTION (RDA): ",
      "CATEGORY: SOAB-CW",        "NAME: Olga Ivanova",          "E-MAIL: q1own@example.org",
      "ADDRESS: Street 1",        "ADDRESS: ",                   "ADDRESS: Town",
      "CLUB: ZVK",                "EQUIPMENT: ",                 "ANTENNAE: ",
      "SOAPBOX: "};
  // The station state outlives the run, so the lines can be built again here from the same
  // settings. The comparison with the file then also fixes the line ends.
  EXPECT_EQ(LogHeaderLines(h.station()), expected);
  EXPECT_EQ(h.folder.Read("Q1OWN.LOG"), CrLfLines(expected));
}

// An empty member number and 000 both leave ZVK-NUMBER without a value. The call keeps its slash
// inside the header, while the file is named RA3ABC-P. SOAB-HP appears without being set, because
// it is the category a run starts with.
TEST(LogHeader, ASerialStationShowsNoMemberNumber) {
  struct Case {
    const char* member_number;
  } cases[] = {{""}, {"000"}};
  for (const auto& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      st.settings.OwnCall = "RA3ABC/P";
      st.settings.MemberNumber = c.member_number;
      st.settings.Rda = "MO-12";
      WriteLogHeader(st);
    });
    const std::vector<std::string> expected{
        "START-OF-LOG: 2.0", "CREATED-BY: NOVALT software", "CONTEST: ZVK CONTEST",
        "CALLSIGN: RA3ABC/P", "ZVK-NUMBER: ",               "SECTION (RDA): MO-12",
        "CATEGORY: SOAB-HP", "NAME: ",                       "E-MAIL: ",
        "ADDRESS: ",         "ADDRESS: ",                    "ADDRESS: ",
        "CLUB: ",            "EQUIPMENT: ",                  "ANTENNAE: ",
        "SOAPBOX: "};
    EXPECT_EQ(h.folder.Read("RA3ABC-P.LOG"), CrLfLines(expected));
  }
}

TEST(LogHeader, ReplacesAnOldFileOfTheName) {
  Harness h;
  // 5000 bytes are far more than the new header takes, so an old tail that was not cut off would
  // add a line to the 16. The list of names also rules out a backup or temporary file left beside
  // the log.
  h.folder.Write("Q1OWN.LOG", std::string(5000, 'x'));
  h.Run([](RunState& st) {
    FillEntrant(st);
    WriteLogHeader(st);
  });
  EXPECT_EQ(h.folder.ReadLines("Q1OWN.LOG").size(), 16u);
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Q1OWN.LOG"});
}

// An empty address line is left out here, but empty EQUIPMENT, ANTENNAE and SOAPBOX lines are
// still written. A gap closes up: Street 1, nothing, Town gives two lines in that order.
TEST(SummaryHeader, WritesOnlyTheAddressLinesGiven) {
  struct Case {
    std::array<std::string, 3> address;
    std::vector<std::string> address_lines;
  } cases[] = {
      {{"Street 1", "", ""}, {"ADDRESS: Street 1"}},
      {{"", "", ""}, {}},
      {{"Street 1", "", "Town"}, {"ADDRESS: Street 1", "ADDRESS: Town"}},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      FillEntrant(st);
      st.settings.Address = c.address;
      st.logging.ContestName = "ZVK-CW";
      WriteSummaryHeader(st);
    });
    std::vector<std::string> expected{"CONTEST: ZVK-CW",    "CALLSIGN: Q1OWN",
                                      "ZVK-NUMBER: 123",    "SECTION (RDA): ",
                                      "CATEGORY: SOAB-CW",  "NAME: Olga Ivanova",
                                      "E-MAIL: q1own@example.org"};
    expected.insert(expected.end(), c.address_lines.begin(), c.address_lines.end());
    expected.insert(expected.end(), {"CLUB: ZVK", "EQUIPMENT: ", "ANTENNAE: ", "SOAPBOX: "});
    EXPECT_EQ(h.folder.Read("Q1OWN.SUM"), CrLfLines(expected));
  }
}

// 7 CW and 4 SSB QSOs, 60 points and 5 multipliers on 3.5 and 14 MHz.
void FillScore(RunState& st) {
  // The columns are CW, SSB, points and multipliers; row 2 is 3.5 MHz and row 4 is 14 MHz. The
  // total row has to be filled as well, because the table prints it as it stands and does not add
  // up the bands: 2 + 5 = 7 CW QSOs, 20 + 40 = 60 points.
  auto& counters = st.scoring.Counters;
  const std::array<std::int32_t, 4> band2{2, 4, 20, 2}, band4{5, 0, 40, 3}, total{7, 4, 60, 5};
  for (int c = 0; c < 4; ++c) {
    counters.Values[2][c] = band2[static_cast<std::size_t>(c)];
    counters.Values[4][c] = band4[static_cast<std::size_t>(c)];
    counters.Values[kTotalRow][c] = total[static_cast<std::size_t>(c)];
  }
}

// What the numbers of FillScore must look like in print: 7 + 4 = 11 QSOs, and 60 * 5 = 300 as the
// final score. Tests refer to entries by position, counted from 0: 6 is the 1.8 row and 16 to 18
// are the QSO, point and multiplier totals, so a line added here moves them.
const std::vector<std::string> kScoreTable{
    "",
    "SCORE TABLE:",
    "----------------------------------",
    "Band         QSOs:   Points  Mults",
    "           CW   SSB",
    "----------------------------------",
    "1.8         0     0      0      0",
    "3.5         2     4     20      2",
    "7           0     0      0      0",
    "14          5     0     40      3",
    "21          0     0      0      0",
    "28          0     0      0      0",
    "",
    "Total       7     4     60      5",
    "----------------------------------",
    "",
    "Total  QSOs:     11",
    "       Points:   60",
    "       Mults:     5",
    "",
    "FINAL SCORE:     60 * 5 = 300",
    "",
    "* NOVALT software",
};

TEST(ScoreTable, LinesWithAndWithoutTheTrailer) {
  Harness h;
  h.Run([](RunState& st) { FillScore(st); });
  for (bool trailer : {false, true}) {
    SCOPED_TRACE(trailer ? "log" : "summary");
    auto lines = ScoreTableLines(h.station(), trailer);
    // Only the form for the log opens with END-OF-LOG:. Once that line is removed, both forms must
    // be the same. The check for an empty result comes first because front() of an empty vector is
    // undefined.
    if (trailer) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), "END-OF-LOG:");
      lines.erase(lines.begin());
    }
    ASSERT_EQ(lines.size(), kScoreTable.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], kScoreTable[i]) << "line " << i;
  }
}

TEST(ScoreTable, ANumberLongerThanItsFieldIsWrittenInFull) {
  Harness h;
  h.Run([](RunState& st) {
    // Digits are never cut; the line grows instead. In the 1.8 row the ten digits of the CW count
    // just fill their field, 1234567 and 12345678 are one digit too long for theirs, and the 1 is
    // still padded to seven characters. The totals differ from the band row, which shows that they
    // are printed as given.
    st.scoring.Counters.Values[1] = {2147483647, 1234567, 12345678, 1};
    st.scoring.Counters.Values[kTotalRow] = {0, 0, 1234567, 123456};
  });
  auto lines = ScoreTableLines(h.station(), false);
  EXPECT_EQ(lines[6], "1.82147483647123456712345678      1");
  EXPECT_EQ(lines[17], "       Points:1234567");
  EXPECT_EQ(lines[18], "       Mults:123456");
}

TEST(ScoreTable, IsAppendedDurablyToTheFile) {
  Harness h;
  h.folder.WriteLines("Q1OWN.SUM", {"CONTEST: ZVK CONTEST"});
  h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    AppendScoreTable(st, st.platform().folder / "Q1OWN.SUM", false);
  });
  auto lines = h.folder.ReadLines("Q1OWN.SUM");
  // The old line stays first and the table follows it, so entry 2 of the table, a dashed line, is
  // at index 3. No scores are filled in, which is why only fixed text and the number of lines are
  // compared.
  ASSERT_EQ(lines.size(), 1 + kScoreTable.size());
  EXPECT_EQ(lines[0], "CONTEST: ZVK CONTEST");
  EXPECT_EQ(lines[3], "----------------------------------");
  EXPECT_EQ(lines.back(), "* NOVALT software");
}

// --- Reading an existing log -------------------------------------------------

// The values the header reader may change, compared as a whole.
struct Entrant {
  // The defaults are the state before a header is read, with the own call that the tests set. An
  // empty Entrant therefore means that nothing changed, and a case names just the fields it
  // expects to differ.
  std::string OwnCall = "Q1OWN";
  std::string MemberNumber{};
  bool IsMember = false;
  std::string SentNumber{};
  std::string Rda{};
  std::string Category = "SOAB-HP";
  std::string Name{};
  std::string Email{};
  std::array<std::string, 3> Address{};
  std::string Club{};
  std::string ContestName = "ZVK CONTEST";
  // Compares member by member, so a case also fails when a line changes a value it should have
  // left alone.
  bool operator==(const Entrant&) const = default;
};

// GoogleTest uses this operator when a comparison fails; without it the message would show raw
// bytes instead of the values.
std::ostream& operator<<(std::ostream& out, const Entrant& e) {
  return out << "{" << e.OwnCall << "|" << e.MemberNumber << "|" << e.IsMember << "|"
             << e.SentNumber << "|" << e.Rda << "|" << e.Category << "|" << e.Name << "|"
             << e.Email << "|" << e.Address[0] << "|" << e.Address[1] << "|" << e.Address[2]
             << "|" << e.Club << "|" << e.ContestName << "}";
}

Entrant EntrantOf(const RunState& st) {
  const auto& s = st.settings;
  // Filled by position, so the order must stay that of the fields in Entrant. Several neighbours
  // are strings, and swapping two of them would still compile.
  return {s.OwnCall, s.MemberNumber, s.IsMember, s.SentNumber, s.Rda,   s.Category,
          s.Name,    s.Email,        s.Address,  s.Club,       st.logging.ContestName};
}

// A value starts two characters after the first colon, so NAME:Olga loses its O. A line with QSO:
// anywhere in it is the last one read, but it is still examined itself. A member number also sets
// IsMember and the sent number: 42 gives ZVK-42, and 123456 is first cut to 1234.
TEST(CheckExistingLog, TakesTheHeaderValues) {
  using namespace std::string_literals;
  // A line is read as 62 characters and the key with its blank takes 6, so 56 of these 100 are
  // kept.
  const std::string long_value(100, 'v');
  // count is 1 for the log itself. The call, RDA, category, name, e-mail and address add one when
  // taken, the address just once for up to three lines; the member number, club and contest are
  // taken without adding. An accepted call counts although it changes nothing, because only the
  // station's own call is accepted.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Entrant expected;
    int count = 1;  // loaded values: the log itself, and each value that counts
  } cases[] = {
      {"a three-character call is ignored", {"CALLSIGN: Q1O"}, {}},
      {"a four-character call is taken", {"CALLSIGN: Q1OWN"}, {}, 2},
      {"a call of other files is ignored", {"CALLSIGN: Q2XYZ"}, {}},
      {"a member number", {"ZVK-NUMBER: 42"},
       {.MemberNumber = "42", .IsMember = true, .SentNumber = "ZVK-42"}},
      {"an empty member number", {"ZVK-NUMBER: "}, {}},
      {"a member number cut to 4 characters", {"ZVK-NUMBER: 123456"},
       {.MemberNumber = "1234", .IsMember = true, .SentNumber = "ZVK-1234"}},
      {"the RDA", {"SECTION (RDA): MO-12"}, {.Rda = "MO-12"}, 2},
      {"a one-character RDA is ignored", {"SECTION (RDA): M"}, {}},
      {"the category cut to 11 characters", {"CATEGORY: SINGLE-OP-ALL"},
       {.Category = "SINGLE-OP-A"}, 2},
      {"the name", {"NAME: Olga"}, {.Name = "Olga"}, 2},
      {"NAME only at the line's start", {"  NAME: Olga", "CLUB: NAME: X"},
       {.Club = "NAME: X"}},
      {"the e-mail", {"E-MAIL: q@e.org"}, {.Email = "q@e.org"}, 2},
      {"four address lines", {"ADDRESS: A1", "ADDRESS: A2", "ADDRESS: A3", "ADDRESS: A4"},
       {.Address = {"A1", "A2", "A3"}}, 2},
      {"empty address lines are skipped", {"ADDRESS: ", "ADDRESS: Town"},
       {.Address = {"Town", "", ""}}, 2},
      {"a club of three characters", {"CLUB: ZVK"}, {.Club = "ZVK"}},
      {"a club of two is ignored", {"CLUB: ZV"}, {}},
      {"the contest", {"CONTEST: ZVK-CW"}, {.ContestName = "ZVK-CW"}},
      {"the value starts two characters after the first colon", {"NAME:Olga: x"},
       {.Name = "lga: x"}, 2},
      {"a line is read as 62 characters", {"NAME: " + long_value},
       {.Name = long_value.substr(0, 56)}, 2},
      {"a key without a colon has no value", {"SECTION RDA MO-12", "ZVK-NUMBER 42"}, {}},
      {"the first QSO line is still examined", {"CLUB: ZVK QSO: 14000", "NAME: Late"},
       {.Club = "ZVK QSO: 14000"}},
      {"a line after the first QSO line is not", {"QSO: 14000 CW", "NAME: Late"}, {}},
      {"unused header lines", {"START-OF-LOG: 2.0", "SOAPBOX: NAME: x", "EQUIPMENT: rig"}, {}},
      // A value is taken only as the dialog that edits it would have taken
      // it; anything else (control characters above all) counts as missing.
      {"a call in lower case with blanks", {"CALLSIGN:  q1own  "}, {}, 2},
      {"a call with a NUL", {"CALLSIGN: Q1\0OWN"s}, {}},
      {"a call with a control character", {"CALLSIGN: Q1OWN\x01"}, {}},
      {"a call with a slash at its end", {"CALLSIGN: Q1OWN/"}, {}},
      {"a member number of other characters", {"ZVK-NUMBER: 4x", "ZVK-NUMBER: \x1b[2J"}, {}},
      {"an RDA in lower case", {"SECTION (RDA): mo-12"}, {.Rda = "MO-12"}, 2},
      {"an RDA with a blank", {"SECTION (RDA): MO 12"}, {}},
      {"a name with a control character", {"NAME: Ol\x07ga"}, {}},
      {"a name with a NUL", {"NAME: Ol\0ga"s}, {}},
      {"an e-mail with a blank", {"E-MAIL: q @e.org"}, {}},
      {"a damaged address line leaves its place to the next", {"ADDRESS: Town\x1b", "ADDRESS: Street"},
       {.Address = {"Street", "", ""}}, 2},
      {"a category with a NUL", {"CATEGORY: SOAB\0HP"s}, {}},
      {"a club with a DEL", {"CLUB: ZVK\x7f"}, {}},
      {"a contest name with an escape", {"CONTEST: ZVK\x1b[2J"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.folder.WriteLines("Q1OWN.LOG", c.lines);
    auto result = h.Run([](RunState& st) {
      // Must be set before the check: it names the file to look for, and it is what the CALLSIGN
      // line is compared with.
      st.settings.OwnCall = "Q1OWN";
      CheckExistingLog(st);
    });
    // The log exists, so no question is asked and the run must not end up waiting for a key.
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_TRUE(h.station().startup.ExistingLogFound);
    EXPECT_EQ(EntrantOf(h.station()), c.expected);
    EXPECT_EQ(h.station().startup.LoadedValueCount, c.count);
    EXPECT_TRUE(testing::BlankIn(h.screen(), setup_layout::kCheckingLogLine.rect));
  }
}

TEST(CheckExistingLog, AFileThatIsNotALogChangesNothingElse) {
  // bytes is written as it stands, without added line ends. The first row gives its length, 14,
  // because the literal begins with a NUL and would otherwise be taken as empty.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"binary bytes", std::string("\x00\xff:\x01NAME\x1a\r\r\n\x00:", 14) + std::string(300, '\x80')},
      {"an empty file", ""},
      {"one long line without a line end", std::string(100000, 'A')},
      {"colons only", "::::\r\n:\n: :\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.folder.Write("Q1OWN.LOG", c.bytes);
    auto result = h.Run([](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      CheckExistingLog(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    // A file of the station's name counts as its log even when it is empty or holds no header,
    // which is why the count is 1 while the values stay those of an untouched Entrant.
    EXPECT_TRUE(h.station().startup.ExistingLogFound);
    EXPECT_EQ(EntrantOf(h.station()), Entrant{});
    EXPECT_EQ(h.station().startup.LoadedValueCount, 1);
  }
}

TEST(CheckExistingLog, AsksWhenThereIsNoLog) {
  // goes_on is false where the keys run out before the question is answered.
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool goes_on;
  } cases[] = {
      {"Enter", {Key::Enter}, true},
      {"Y", {Key::Char('Y')}, true},
      {"y", {Key::Char('y')}, true},
      {"other keys wait", {Key::Char('n'), Key::Esc, Key::F1, Key::CtrlEnter, Key::Enter}, true},
      {"no answer yet", {Key::Char('n')}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    for (Key key : c.keys) h.Press(key);
    auto result = h.Run([](RunState& st) {
      st.settings.OwnCall = "Q1OWN/P";
      // 3 is a marker: without a log, the count must be left as it was and not be set to 0 or 1.
      st.startup.LoadedValueCount = 3;
      CheckExistingLog(st);
    });
    // A question that still waits when the keys are used up ends the run with script_exhausted. n,
    // Esc, F1 and Ctrl+Enter are read and ignored, so that case goes on only with its last key,
    // Enter.
    EXPECT_EQ(result.script_exhausted, !c.goes_on);
    EXPECT_EQ(h.fake.keyboard.KeysRead(), c.keys.size());
    EXPECT_FALSE(h.station().startup.ExistingLogFound);
    EXPECT_EQ(h.station().startup.LoadedValueCount, 3);
    if (c.goes_on) {
      EXPECT_TRUE(testing::BlankIn(h.screen(), setup_layout::kCheckingLogLine.rect));
    } else {
      // The question shows the call with its slash and .log in lower case, not the name of the
      // file, which would be Q1OWN-P.LOG.
      EXPECT_TRUE(TextAt(h.screen(), 12, 5, "Q1OWN/P.log is not found. OK?", screen::White,
                         screen::Blue));
    }
    // Agreeing to go on does not create the log; CheckExistingLog leaves the folder empty whatever
    // the answer.
    EXPECT_TRUE(h.folder.FileNames().empty());
  }
}

TEST(CheckExistingLog, AltXAtTheQuestionEndsWritingNothing) {
  Harness h;
  h.Press(Key::AltX);
  auto result = h.Run([](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    CheckExistingLog(st);
  });
  // Alt+X is a normal end and not an error: exit code 0, a blank screen and no file made.
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(testing::BlankIn(h.screen(), 1, 1, 80, 25));
  EXPECT_TRUE(h.folder.FileNames().empty());
}

TEST(CheckExistingLog, ALogThatCannotBeReadIsReportedNotReplaced) {
  // make puts something that is not a regular file under the log's name before the run starts. It
  // can be a plain function pointer because the lambdas capture nothing.
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& log);
    const char* report;
  } cases[] = {
      {"a folder", [](const std::filesystem::path& log) { std::filesystem::create_directory(log); },
       "cannot read Q1OWN.LOG: Is a directory"},
      // Refused at once, not waited on for a writer.
      {"a FIFO", [](const std::filesystem::path& log) { ::mkfifo(log.c_str(), 0644); },
       "cannot read Q1OWN.LOG: not a regular file"},
  };
  for (const auto& c : cases) {
    Harness h;
    c.make(h.folder / "Q1OWN.LOG");
    auto result = h.Run([](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      CheckExistingLog(st);
    });
    ASSERT_TRUE(result.io_error.has_value()) << c.what;
    EXPECT_EQ(result.io_error->Report(), c.report) << c.what;
    // The run must stop with the report and not fall back to the question for a missing log, where
    // Enter would let the start go on.
    EXPECT_FALSE(result.script_exhausted) << c.what;
  }
}

// Only the header is read, not what follows it; and the log is found in
// another case.
TEST(CheckExistingLog, ReadsTheHeaderOfALogInAnyCaseUpToItsFirstQso) {
  Harness h;
  // The line ends put 4 MiB behind the QSO line, against the limit of 1 MiB below. Reading ahead
  // in blocks is therefore allowed, but reading the whole file is not.
  h.folder.Write("q1own.log", std::string("START-OF-LOG: 2.0\r\nNAME: Ivan\r\n") + "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 \r\n" +
                                  std::string(4 << 20, '\n'));
  long long read = 0;
  auto result = h.Run([&](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    // Measured just around the call, so that what the run reads before and after it does not
    // count.
    const long long before = testing::BytesReadSoFar();
    CheckExistingLog(st);
    read = testing::BytesReadSoFar() - before;
  });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_LT(read, 1 << 20);
  EXPECT_TRUE(h.station().startup.ExistingLogFound);
  EXPECT_EQ(h.station().settings.Name, "Ivan");
}

// --- Quitting -----------------------------------------------------------------

const std::vector<std::string> kLogSoFar{
    "START-OF-LOG: 2.0", "CALLSIGN: Q1OWN",
    "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 "};
const std::vector<std::string> kSummarySoFar{"CONTEST: ZVK CONTEST", "CALLSIGN: Q1OWN"};

// Writes both station files, fills in the scores that kScoreTable shows and opens the quit dialog.
// The answer must be pressed on the Harness beforehand, since the dialog reads it during this
// call. calibration_factor sets the length of the closing wait.
RunResult RunQuit(Harness& h, int calibration_factor = 100) {
  h.folder.WriteLines("Q1OWN.LOG", kLogSoFar);
  h.folder.WriteLines("Q1OWN.SUM", kSummarySoFar);
  return h.Run([&](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    st.settings.CalibrationFactor = calibration_factor;
    FillScore(st);
    QuitDialog(st);
  });
}

TEST(QuitDialog, YesWritesTheScoreTableAndEnds) {
  for (Key yes : {Key::Char('Y'), Key::Char('y')}) {
    Harness h;
    h.Press(yes);
    auto result = RunQuit(h);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 0);
    auto log = h.folder.ReadLines("Q1OWN.LOG");
    // 3 old lines, END-OF-LOG: and the 23 lines of the table make 27. The table starts at index 4,
    // so its entry 16, the QSO total, is at 20.
    ASSERT_EQ(log.size(), kLogSoFar.size() + 1 + kScoreTable.size());
    EXPECT_EQ(log[2], kLogSoFar[2]);
    EXPECT_EQ(log[3], "END-OF-LOG:");
    EXPECT_EQ(log[4 + 16], "Total  QSOs:     11");
    auto summary = h.folder.ReadLines("Q1OWN.SUM");
    // The summary gets the table without END-OF-LOG:, so the empty first line of the table comes
    // right after the two old lines.
    ASSERT_EQ(summary.size(), kSummarySoFar.size() + kScoreTable.size());
    EXPECT_EQ(summary[2], "");
    EXPECT_EQ(summary[3], "SCORE TABLE:");
    // 22 bytes are the 20 characters of the first line and its CR LF; the bytes at the start of
    // the file must be as they were before the append.
    EXPECT_EQ(h.folder.Read("Q1OWN.SUM").substr(0, 22), "CONTEST: ZVK CONTEST\r\n");
    EXPECT_TRUE(testing::BlankIn(h.screen(), 1, 1, 80, 25));
    EXPECT_TRUE(testing::ColoursIn(h.screen(), 1, 1, 80, 25, screen::LightGrey, screen::Black));
  }
}

// The line left on the terminal: the log's whole path and every QSO of the
// file, those that did not fit in memory too.
TEST(QuitDialog, EndsWithALineNamingTheLogAndItsQsos) {
  struct Case {
    // The count is held plus not_held, 3000 + 2 = 3002, with the singular for 1. It comes from the
    // state and not from the file, which has one QSO line in all three cases.
    std::size_t held, not_held;
    const char* count;
  } cases[] = {{0, 0, "0 QSOs"}, {1, 0, "1 QSO"}, {3000, 2, "3002 QSOs"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    Harness h;
    h.Press(Key::Char('Y'));
    h.folder.WriteLines("Q1OWN.LOG", kLogSoFar);
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.log.Qsos.resize(c.held);
      st.log.QsosNotHeld = c.not_held;
      QuitDialog(st);
    });
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.farewell, "The log " + (h.folder / "Q1OWN.LOG").string() + " holds " + c.count + ".");
  }
}

TEST(QuitDialog, TheClosingScreenTakesTheGreetingAndTheCalibratedWait) {
  struct Case {
    int factor;
    // The greeting takes 26 * 10 = 260 ms. Factor 100 adds 600 and gives 860, factor 50 adds 300
    // and gives 560. The fake clock adds up the waits, so the sums can be compared exactly.
    std::chrono::milliseconds elapsed;  // 26 characters of 10 ms, then 6 x factor
  } cases[] = {{100, std::chrono::milliseconds(860)}, {50, std::chrono::milliseconds(560)}};
  for (const auto& c : cases) {
    Harness h;
    h.Press(Key::Char('Y'));
    RunQuit(h, c.factor);
    EXPECT_EQ(h.fake.clock.Elapsed(), c.elapsed);
  }
}

TEST(QuitDialog, AnyOtherKeyGoesOnWithTheFrameLineRestored) {
  // Enter does not confirm here, unlike at the question about a missing log, and Alt+X does not
  // end the program as it does there.
  for (Key other : {Key::Char('n'), Key::Esc, Key::F1, Key::Enter, Key::AltX}) {
    Harness h;
    h.Press(other);
    auto result = RunQuit(h);
    EXPECT_FALSE(result.ended);
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.folder.ReadLines("Q1OWN.LOG"), kLogSoFar);
    EXPECT_EQ(h.folder.ReadLines("Q1OWN.SUM"), kSummarySoFar);
    const auto& s = h.screen();
    // Columns 12 to 59 are 48 characters: 47 of the horizontal line and the corner. The question
    // was written over this part of row 22.
    EXPECT_EQ(s.RowText(22, 12, 59), std::string(47, '\xc4') + '\xd9');
    EXPECT_TRUE(testing::ColoursIn(s, 12, 22, 59, 22, screen::LightGrey, screen::Blue));
    // The current colours are not those of the frame line just restored: output after the dialog
    // goes on in blue on light grey.
    EXPECT_EQ(s.TextColour(), screen::Blue);
    EXPECT_EQ(s.BackgroundColour(), screen::LightGrey);
  }
}

TEST(QuitDialog, AsksTheQuestion) {
  Harness h;
  auto result = RunQuit(h);
  // No key is pressed, so the run stops at the question and leaves it on the screen to be
  // compared.
  EXPECT_TRUE(result.script_exhausted);
  EXPECT_TRUE(TextAt(h.screen(), 12, 22, "   Do you really want to quit?  (Y/N)", screen::White,
                     screen::Red));
}

}  // namespace
}  // namespace zvk
