// The setup dialogs in their order, with the check of an existing log
// after the Station dialog.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/setup/setup_dialogs.h"
#include "zvklog/startup/setup_sequence.h"

namespace zvk {
namespace {

using testing::BlankIn;
using testing::Harness;
using testing::Steps;
using testing::TextAt;

// One expected line, with column and row counted from 1. The column differs by label because the
// labels are right-aligned: "Station:" from column 5 and "Name:" from column 8 both end in column
// 12, and the values start in column 15.
struct SummaryLine {
  int column;
  int row;
  const char* text;
};

// The summary of a station abroad without e-mail: no RDA, the address one row up.
const std::vector<SummaryLine> kAbroadWithoutEmail{
    {5, 4, "Station:  Q1OWN"},   {2, 5, "ZVK Number:  7"},     {4, 6, "Category:  SOAB-LP"},
    {8, 7, "Name:  Al"},         {5, 8, "Address:  Street 1"}, {4, 9, " Logging:  TRAINING"},
    {4, 10, " CW Port:  NONE"}};

// Drives the whole chain of dialogs from the call to the port and then reads the summary. The
// third case repeats the second with Ctrl+Enter pressed before the Enters; sharing the expected
// lines proves that the refused keys change nothing.
TEST(SetupSequence, LeavesOneSummaryLinePerAnswer) {
  struct Case {
    const char* name;
    // The second Enter after the call does not answer a dialog: it closes the note that no log was
    // found. Leaving it out would shift the later keys by one dialog.
    Steps steps;
    std::vector<SummaryLine> lines;
    // Row of the last summary line. The first line is on row 4, so ten lines end on 13 and seven
    // on 10.
    int setup_row;
  } cases[] = {
      {"home-country station with e-mail, two address lines and RDA",
       {"ra3abc", Key::Enter, Key::Enter, Key::Enter, Key::Enter, "Ivan Petrov", Key::Enter,
        "ra3abc@example.org", Key::Enter, "Lenina 1", Key::Enter, "Moscow", Key::Enter, Key::Enter,
        "mo-12", Key::Enter, Key::Enter, Key::Enter},
       {{5, 4, "Station:  RA3ABC"},
        {2, 5, "ZVK Number:  "},
        {4, 6, "Category:  SOAB-HP"},
        {8, 7, "Name:  Ivan Petrov"},
        {6, 8, "E-Mail:  ra3abc@example.org"},
        {5, 9, "Address:  Lenina 1"},
        {5, 10, "Address:  Moscow"},
        {4, 11, "     RDA:  MO-12"},
        {4, 12, " Logging:  OPERATING"},
        {4, 13, " CW Port:  COM1"}},
       13},
      {"station abroad without e-mail",
       {"Q1OWN", Key::Enter, Key::Enter, "7", Key::Enter, Key::Down, Key::Enter, "Al", Key::Enter,
        Key::Enter, "Street 1", Key::Enter, Key::Enter, Key::Up, Key::Enter, Key::Up, Key::Enter},
       kAbroadWithoutEmail,
       10},
      {"first start: Ctrl+Enter takes no previous setup, and ends the port dialog as Enter",
       {"Q1OWN", Key::CtrlEnter, Key::Enter, Key::CtrlEnter, Key::Enter, "7", Key::CtrlEnter,
        Key::Enter, Key::Down, Key::CtrlEnter, Key::Enter, "Al", Key::CtrlEnter, Key::Enter,
        Key::CtrlEnter, Key::Enter, "Street 1", Key::CtrlEnter, Key::Enter, Key::CtrlEnter,
        Key::Enter, Key::Up, Key::CtrlEnter, Key::Enter, Key::Up, Key::CtrlEnter},
       kAbroadWithoutEmail,
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([](RunState& st) { RunSetupDialogs(st); });
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().startup.SetupState, kSetupDone);
    EXPECT_EQ(h.station().startup.SetupRow, c.setup_row);
    for (const auto& line : c.lines)
      EXPECT_TRUE(TextAt(h.screen(), line.column, line.row, line.text, screen::White, screen::Blue));
    // Catches leftovers of lists and input fields below the summary. Row 19 is the last one above
    // the frame that the welcome banner draws from row 20.
    EXPECT_TRUE(BlankIn(h.screen(), 1, c.setup_row + 1, 80, 19));
  }
}

// WRITELOG uses no port, so the setup must finish without asking for one, whether the mode is
// picked by hand or was loaded.
TEST(SetupSequence, WritelogEndsWithoutThePortDialog) {
  struct Case {
    const char* name;
    // Home is needed because the list opens on the loaded WRITELOG; from the first entry, Down
    // reaches it again. In the second case Ctrl+Enter ends the setup in Station and the Enter
    // closes the note about the log.
    Steps steps;
  } cases[] = {
      {"chosen in the Logging dialog",
       {Key::Enter, Key::Enter, Key::Enter, Key::Enter, "Al", Key::Enter, "a@b.c", Key::Enter,
        Key::Enter, Key::Home, Key::Down, Key::Enter}},
      {"loaded, with the setup ended by Ctrl+Enter", {Key::CtrlEnter, Key::Enter}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.settings.Mode = LoggingMode::WriteLog;
      // A real port on purpose: the check for kPortNone below passes only if the setup itself
      // drops the loaded choice.
      st.settings.KeyingPortChoice = 2;
      // The lowest count at which Station accepts Ctrl+Enter, which the second case depends on.
      st.startup.LoadedValueCount = 4;
      RunSetupDialogs(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().settings.Mode, LoggingMode::WriteLog);
    EXPECT_EQ(h.station().settings.KeyingPortChoice, kPortNone);
    EXPECT_EQ(h.station().startup.SetupState, kSetupDone);
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(h.screen().RowText(row).find("CW port"), std::string::npos) << "row " << row;
  }
}

TEST(SetupSequence, GoingBackLaysTheSummaryOutAgain) {
  Harness h;
  // Shift+Tab is pressed in Logging and leads to E-mail, not Address. The new e-mail takes row 8
  // and pushes "Street" from 8 to 9. Down and Esc then empty the second address line, and the last
  // three Enters finish Address, Logging and CW port.
  h.Play({"Q1OWN", Key::Enter, Key::Enter, Key::Enter, Key::Enter, "Al", Key::Enter, Key::Enter,
           "Street", Key::Enter, "Town", Key::Enter, Key::Enter, Key::ShiftTab,
           // Back in the E-mail dialog: now with an address, and one line less.
           "a@b.c", Key::Enter, Key::Down, Key::Esc, Key::Enter, Key::Enter, Key::Enter});
  auto result = h.Run([](RunState& st) { RunSetupDialogs(st); });
  EXPECT_FALSE(result.script_exhausted);
  const auto& s = h.screen();
  EXPECT_TRUE(TextAt(s, 6, 8, "E-Mail:  a@b.c", screen::White, screen::Blue));
  EXPECT_TRUE(TextAt(s, 5, 9, "Address:  Street", screen::White, screen::Blue));
  EXPECT_TRUE(TextAt(s, 4, 10, " Logging:  OPERATING", screen::White, screen::Blue));
  EXPECT_TRUE(TextAt(s, 4, 11, " CW Port:  COM1", screen::White, screen::Blue));
  EXPECT_EQ(h.station().settings.Address[1], "");
  // Eight lines from row 4 end on 11; a "Town" line left in place would make it 12.
  EXPECT_EQ(h.station().startup.SetupRow, 11);
}

// An existing log whose header fills most of the setup.
const std::vector<std::string> kExistingLog{
    "START-OF-LOG: 2.0",          "CREATED-BY: NOVALT software", "CONTEST: ZVK CONTEST",
    "CALLSIGN: Q1OWN",            "ZVK-NUMBER: 42",              "SECTION (RDA): ",
    "CATEGORY: SOAB-CW",          "NAME: Olga",                  "E-MAIL: q1own@example.org",
    "ADDRESS: Street 1",          "ADDRESS: Town",               "ADDRESS: ",
    "CLUB: ",                     "EQUIPMENT: ",                 "ANTENNAE: ",
    "SOAPBOX: ",
    "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 ZVK-42   Q2ABC        599 001       2      "};

// The count of 4 set before the run is raised to 10 by the log's header, enough for Ctrl+Enter in
// Category and Logging. The name, e-mail and address are taken over even when Station ends the
// setup at once.
TEST(SetupSequence, TakesThePreviousSetupFromTheLogHeader) {
  struct Case {
    const char* name;
    Steps steps;
    int state;
    bool keep;
    // Whether the port's summary line is drawn. Ctrl+Enter in Category still passes through the
    // later dialogs, which leave their lines, while in Logging it ends the setup before the port's
    // line.
    bool port_line;
  } cases[] = {
      {"Ctrl+Enter in the Station dialog", {Key::CtrlEnter}, kSetupDone, false, false},
      {"Ctrl+Enter in the Category dialog", {Key::Enter, Key::Enter, Key::CtrlEnter},
       kSetupDoneKeeping, true, true},
      {"Ctrl+Enter in the Logging dialog",
       {Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter,
        Key::Enter, Key::CtrlEnter},
       kSetupDoneKeeping, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    // The file is named after the own call and has to exist before the run, because the log is
    // looked for right after the Station dialog.
    h.folder.WriteLines("Q1OWN.LOG", kExistingLog);
    h.Play(c.steps);
    auto result = h.Run([](RunState& st) {
      // As the configuration file leaves them: call, mode, port and category.
      st.settings.OwnCall = "Q1OWN";
      st.settings.KeyingPortChoice = 3;
      st.settings.CategoryIndex = 3;
      st.startup.LoadedValueCount = 4;
      RunSetupDialogs(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    // Every scripted key is used and no more are asked for. The third case needs eight Enters
    // before Logging, three of them for Address: two loaded lines and the empty third.
    EXPECT_EQ(h.fake.keyboard.KeysRead(), c.steps.size());
    const auto& st = h.station();
    EXPECT_EQ(st.startup.SetupState, c.state);
    EXPECT_EQ(st.startup.KeepPreviousSetup, c.keep);
    EXPECT_TRUE(st.startup.ExistingLogFound);
    EXPECT_EQ(st.startup.LoadedValueCount, 10);
    EXPECT_EQ(st.settings.Name, "Olga");
    EXPECT_EQ(st.settings.Email, "q1own@example.org");
    EXPECT_EQ(st.settings.Address[1], "Town");
    EXPECT_EQ(st.settings.Category, "SOAB-CW");
    // Built from the header's bare "42", which also makes the station a member.
    EXPECT_EQ(st.settings.SentNumber, "ZVK-42");
    EXPECT_TRUE(st.settings.IsMember);
    EXPECT_EQ(st.settings.KeyingPortChoice, 3);
    // Two address lines put Logging on row 11 and the port on row 12.
    bool port_line = h.screen().RowText(12, 4, 18) == " CW Port:  COM3";
    EXPECT_EQ(port_line, c.port_line);
  }
}

}  // namespace
}  // namespace zvk
