// The list dialogs: Category, Logging and CW port.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/setup/setup_dialogs.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::Steps;
using testing::TextAt;

// The index counts from 1 to 7, and Up and Down wrap at the ends. On opening, a loaded text found
// in the list wins over the index, so "SWL" with index 2 starts at 6. An unknown text falls back
// to the index, and an index outside the list, such as 12, falls back to 1.
TEST(CategoryDialog, ChoosesFromTheList) {
  struct Case {
    const char* name;
    const char* loaded;
    int index;
    Steps steps;
    const char* category;
    int index_after;
  } cases[] = {
      {"Up on the first wraps to the last", "SOAB-HP", 1, {Key::Up, Key::Enter}, "CHECK LOG", 7},
      {"Down twice", "SOAB-HP", 1, {Key::Down, Key::Down, Key::Tab}, "SOAB-CW", 3},
      {"Down on the last wraps to the first", "SOAB-HP", 1, {Key::End, Key::Down, Key::Enter}, "SOAB-HP", 1},
      {"End and Home", "SOAB-HP", 1, {Key::End, Key::Up, Key::Home, Key::Down, Key::Enter}, "SOAB-LP", 2},
      {"PgDn and PgUp", "SOAB-HP", 1, {Key::PgDn, Key::PgUp, Key::Up, Key::Enter}, "CHECK LOG", 7},
      {"Ctrl+End is not a category key", "SOAB-HP", 1, {Key::CtrlEnd, Key::Enter}, "SOAB-HP", 1},
      {"a matching text chooses the item", "SWL", 2, {Key::Enter}, "SWL", 6},
      {"an unknown text keeps the index", "SOAB-QRP", 3, {Key::Enter}, "SOAB-CW", 3},
      {"an index beyond the list starts at the first", "SOAB-QRP", 12, {Key::Enter}, "SOAB-HP", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      st.settings.Category = c.loaded;
      st.settings.CategoryIndex = c.index;
      CategoryDialog(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().settings.Category, c.category);
    // Text and index must agree after the choice, whichever of the two decided the starting item.
    EXPECT_EQ(h.station().settings.CategoryIndex, c.index_after);
    EXPECT_EQ(h.station().startup.SetupState, kSetupName);
    EXPECT_TRUE(TextAt(h.screen(), 4, 6, std::string("Category:  ") + c.category, screen::White,
                       screen::Blue));
  }
}

// Down is the only key, so the run stops with the list still open and its second item highlighted.
TEST(CategoryDialog, ShowsTheListWithTheCurrentItem) {
  Harness h;
  h.Press(Key::Down);
  h.Run([](RunState& st) { CategoryDialog(st); });
  const auto& s = h.screen();
  EXPECT_TRUE(TextAt(s, 4, 6, "Category:", screen::LightGrey, screen::Blue));
  EXPECT_TRUE(TextAt(s, 7, 7, "\x18 \x19"));
  EXPECT_TRUE(TextAt(s, 14, 6, " SOAB-HP", screen::LightGrey, screen::Blue));
  // Items stand one per row from row 6, so item 2 is on row 7 and item 7 on row 12. The current
  // one has its colours reversed.
  EXPECT_TRUE(TextAt(s, 14, 7, " SOAB-LP", screen::Black, screen::LightGrey));
  EXPECT_TRUE(TextAt(s, 14, 12, " CHECK LOG", screen::LightGrey, screen::Blue));
  // The cursor stays beside the first row of the list and does not follow the highlighted item.
  EXPECT_EQ(s.CursorColumn(), 13);
  EXPECT_EQ(s.CursorRow(), 6);
}

// When the previous setup is kept, the index decides and not the text, the reverse of the open
// dialog: "SWL" with index 5 becomes "MOST". No key is read.
TEST(CategoryDialog, PreviousSetupPassesWithTheLoadedIndex) {
  Harness h;
  auto result = h.Run([](RunState& st) {
    st.startup.KeepPreviousSetup = true;
    st.settings.Category = "SWL";
    st.settings.CategoryIndex = 5;
    CategoryDialog(st);
  });
  EXPECT_FALSE(result.script_exhausted);
  EXPECT_EQ(h.station().settings.Category, "MOST");
  EXPECT_EQ(h.station().startup.SetupState, kSetupName);
}

// The list starts on OPERATING, so one Down gives WRITELOG and one Up wraps to TRAINING. Unlike
// the category list, this one also obeys Home, End, PgUp and PgDn together with Ctrl.
TEST(LoggingDialog, ChoosesTheLoggingMode) {
  struct Case {
    Steps steps;
    LoggingMode mode;
    const char* shown;
  } cases[] = {
      {{Key::Down, Key::Enter}, LoggingMode::WriteLog, " Logging:  WRITELOG"},
      {{Key::Up, Key::Tab}, LoggingMode::Training, " Logging:  TRAINING"},
      {{Key::CtrlEnd, Key::Enter}, LoggingMode::Training, " Logging:  TRAINING"},
      {{Key::End, Key::CtrlHome, Key::Enter}, LoggingMode::Operating, " Logging:  OPERATING"},
      {{Key::CtrlPgDn, Key::CtrlPgUp, Key::Down, Key::Enter}, LoggingMode::WriteLog, " Logging:  WRITELOG"},
      {{Key::PgDn, Key::Enter}, LoggingMode::Training, " Logging:  TRAINING"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Harness h;
    h.Play(c.steps);
    h.Run([](RunState& st) {
      st.startup.SetupRow = 9;
      LoggingDialog(st);
    });
    EXPECT_EQ(h.station().settings.Mode, c.mode);
    EXPECT_EQ(h.station().startup.SetupState, kSetupCwPort);
    // The mode is shown on the row SetupRow already names, and the row is not advanced; the CW
    // port dialog does that for itself.
    EXPECT_EQ(h.station().startup.SetupRow, 9);
    EXPECT_TRUE(TextAt(h.screen(), 4, 9, c.shown, screen::White, screen::Blue));
  }
}

// The choice is the position in the list counted from 1, with NONE behind the six ports. Up on the
// first item therefore wraps to kPortNone, Ctrl+End and Up give 6, and End and Down return to 1.
TEST(CwPortDialog, ChoosesThePort) {
  struct Case {
    Steps steps;
    int port;
  } cases[] = {
      {{Key::Up, Key::Enter}, kPortNone},
      {{Key::End, Key::Down, Key::Enter}, 1},
      {{Key::Down, Key::Down, Key::Down, Key::Down, Key::Tab}, 5},
      {{Key::CtrlEnd, Key::Up, Key::Enter}, 6},
      {{Key::Down, Key::CtrlPgUp, Key::Enter}, 1},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.steps);
    h.Run([](RunState& st) {
      st.startup.SetupRow = 12;
      CwPortDialog(st);
    });
    EXPECT_EQ(h.station().settings.KeyingPortChoice, c.port);
    EXPECT_EQ(h.station().startup.SetupState, kSetupDone);
    // The dialog uses the row below the one it was given, here 13, and leaves SetupRow there.
    EXPECT_EQ(h.station().startup.SetupRow, 13);
  }
}

// Up wraps from COM1 to NONE, and the run then stops with the list open. From row 13 the seven
// items reach down to row 19.
TEST(CwPortDialog, ShowsTheSevenPortsOneRowBelowTheLogging) {
  Harness h;
  h.Press(Key::Up);
  h.Run([](RunState& st) {
    st.startup.SetupRow = 12;
    CwPortDialog(st);
  });
  const auto& s = h.screen();
  // The open dialog writes "port" with a small p, while the summary after the choice writes
  // "Port"; the tests compare both exactly.
  EXPECT_TRUE(TextAt(s, 4, 13, " CW port:", screen::LightGrey, screen::Blue));
  EXPECT_TRUE(TextAt(s, 7, 14, "\x18 \x19"));
  EXPECT_TRUE(TextAt(s, 14, 13, "  COM1", screen::LightGrey, screen::Blue));
  EXPECT_TRUE(TextAt(s, 14, 19, "  NONE", screen::Black, screen::LightGrey));
}

// Each port's device beside it, cut before the row's end; gone with the
// list once the port is chosen.
TEST(CwPortDialog, ShowsTheDeviceOfEachPortUntilTheChoice) {
  // At 62 characters the path is longer than the 55 that fit between the blanks at columns 21 and
  // 77.
  const std::string long_device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "after the choice" : "in the dialog");
    Harness h;
    // The names follow the order of the list, COM1 first and LPT2 last. NONE has no place here,
    // and an empty name leaves the space beside its port blank.
    h.fake.keying.devices = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyS2", long_device, "/dev/parport0", ""};
    if (chosen) h.Press(Key::Enter);
    h.Run([](RunState& st) {
      st.startup.SetupRow = 13;
      CwPortDialog(st);
    });
    const auto& s = h.screen();
    if (chosen) {
      EXPECT_TRUE(TextAt(s, 4, 14, " CW Port:  COM1", screen::White, screen::Blue));
      // The summary takes the place of the first item on row 14, so the rows below must lose both
      // the port names and the devices.
      EXPECT_TRUE(testing::BlankIn(s, 4, 15, 77, 19));
      continue;
    }
    EXPECT_TRUE(TextAt(s, 14, 14, "  COM1", screen::Black, screen::LightGrey));
    // Only the port name is highlighted; the device beside the current port keeps the normal
    // colours.
    EXPECT_TRUE(TextAt(s, 21, 14, " /dev/ttyS0 ", screen::LightGrey, screen::Blue));
    EXPECT_TRUE(TextAt(s, 14, 15, "  COM2  /dev/ttyUSB0"));
    // The fourth port stands on row 17. Its device fills columns 22 to 76 after the cut, with a
    // blank on either side.
    EXPECT_TRUE(TextAt(s, 21, 17, " " + long_device.substr(0, 55) + " ", screen::LightGrey, screen::Blue));
    EXPECT_TRUE(TextAt(s, 14, 18, "  LPT1  /dev/parport0"));
    EXPECT_TRUE(testing::BlankIn(s, 21, 19, 77, 20));  // LPT2 names none, NONE has none
  }
}

// The kept port passes without a key but is still shown on the next row. The state is
// kSetupDoneKeeping, where a choice made by hand gives kSetupDone.
TEST(CwPortDialog, PreviousSetupKeepsThePortAndMovesTheRow) {
  Harness h;
  auto result = h.Run([](RunState& st) {
    st.startup.KeepPreviousSetup = true;
    st.startup.SetupRow = 12;
    st.settings.KeyingPortChoice = 5;
    CwPortDialog(st);
  });
  EXPECT_FALSE(result.script_exhausted);
  EXPECT_EQ(h.station().settings.KeyingPortChoice, 5);
  EXPECT_EQ(h.station().startup.SetupState, kSetupDoneKeeping);
  EXPECT_TRUE(TextAt(h.screen(), 4, 13, " CW Port:  LPT1", screen::White, screen::Blue));
}

}  // namespace
}  // namespace zvk
