// The keys every setup dialog shares: going back, Ctrl+Enter for the
// previous setup and its hint, and Alt+X.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "zvklog/setup/setup_dialogs.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::ScreenIsReset;
using testing::Steps;
using testing::TextAt;

using Dialog = void (*)(RunState&);

// Pairs a dialog function with the name that SCOPED_TRACE prints, so a failing table row can be
// told from the others. The name is not compared with the screen.
struct NamedDialog {
  const char* name;
  Dialog run;
};

constexpr NamedDialog kStation{"Station", StationDialog};
constexpr NamedDialog kMemberNumber{"ZVK Number", MemberNumberDialog};
constexpr NamedDialog kCategory{"Category", CategoryDialog};
constexpr NamedDialog kName{"Name", NameDialog};
constexpr NamedDialog kEmail{"E-mail", EmailDialog};
constexpr NamedDialog kAddress{"Address", AddressDialog};
constexpr NamedDialog kRda{"RDA", RdaDialog};
constexpr NamedDialog kLogging{"Logging", LoggingDialog};
constexpr NamedDialog kCwPort{"CW port", CwPortDialog};

// The values a case starts from.
struct Loaded {
  // Becomes LoadedValueCount. The tables below vary it around the point where Ctrl+Enter starts to
  // be accepted, such as 3 and 4 for Station or 7 and 8 for Category.
  int count = 0;
  const char* call = "Q1OWN";
  const char* name = "";
  const char* email = "";
  const char* address = "";
  const char* rda = "";
};

// Has to run inside the Harness::Run callback, ahead of the dialog that works on these values.
// Empty strings are written too, so a field left out of a table row is cleared. Of the address
// only the first line is touched.
void Prepare(RunState& st, const Loaded& loaded) {
  st.startup.LoadedValueCount = loaded.count;
  st.settings.OwnCall = loaded.call;
  st.settings.Name = loaded.name;
  st.settings.Email = loaded.email;
  st.settings.Address[0] = loaded.address;
  st.settings.Rda = loaded.rda;
}

// Runs each dialog on its own and checks the state it leaves behind. Going back can also take one
// off the loaded count when a value is incomplete: name "A" turns 3 into 2 while "Al" keeps 3, and
// e-mail "ab" gives 2 while "a@b" keeps 3. Address with both "ab" and "St" still loses just one.
TEST(SetupKeys, GoingBack) {
  struct Case {
    NamedDialog dialog;
    Loaded loaded;
    Steps steps;
    int state;
    // Where the count starts at 0 it must stay 0 and not turn negative.
    int count_after;
  } cases[] = {
      {kCategory, {.count = 3}, {Key::ShiftTab}, kSetupMemberNumber, 3},
      {kCategory, {.count = 3}, {Key::Backspace}, kSetupMemberNumber, 3},
      {kName, {.count = 3, .name = "Al"}, {Key::ShiftTab}, kSetupCategory, 3},
      {kName, {.count = 3, .name = "A"}, {Key::ShiftTab}, kSetupCategory, 2},
      {kName, {.count = 0}, {Key::ShiftTab}, kSetupCategory, 0},
      {kEmail, {.count = 3, .email = "ab"}, {Key::ShiftTab}, kSetupName, 2},
      {kEmail, {.count = 3, .email = "a@b"}, {Key::ShiftTab}, kSetupName, 3},
      {kEmail, {.count = 3, .address = "Str"}, {Key::ShiftTab}, kSetupName, 3},
      {kAddress, {.count = 3, .email = "ab", .address = "St"}, {Key::ShiftTab}, kSetupEmail, 2},
      {kAddress, {.count = 3, .address = "Str"}, {Key::ShiftTab}, kSetupEmail, 3},
      {kRda, {.count = 3}, {Key::ShiftTab}, kSetupEmail, 3},
      {kLogging, {.count = 3}, {Key::ShiftTab}, kSetupEmail, 3},
      // Keys that do not go back in these dialogs.
      {kLogging, {.count = 3}, {Key::Backspace, Key::Enter}, kSetupCwPort, 3},
      {kCwPort, {.count = 3}, {Key::ShiftTab, Key::Backspace, Key::Enter}, kSetupDone, 3},
      {kStation, {.count = 3}, {Key::ShiftTab, Key::Enter}, kSetupMemberNumber, 3},
      {kMemberNumber, {.count = 3}, {Key::ShiftTab, Key::Enter}, kSetupCategory, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      Prepare(st, c.loaded);
      c.dialog.run(st);
    });
    // False means the dialog returned on the scripted keys without asking for another. In the rows
    // that end with Enter, a key wrongly taken as going back would show in SetupState, which must
    // name the step after the dialog.
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().startup.SetupState, c.state);
    EXPECT_EQ(h.station().startup.LoadedValueCount, c.count_after);
  }
}

// The count needed differs by dialog: 4 for Station and ZVK Number, 5 for E-mail, 8 for Category,
// Name, Address, RDA and Logging, none for CW port. Name, Address and RDA also look at their own
// value: with count 8, "Ali" passes and "Al" does not, "MO12" passes and "MO1" does not.
TEST(SetupKeys, CtrlEnterTakesThePreviousSetupAboveTheDialogsCount) {
  // A refused Ctrl+Enter is ignored: the keys after it show where the dialog goes on.
  const Steps enter{Key::Enter};
  struct Case {
    NamedDialog dialog;
    Loaded loaded;
    bool accepted;
    int state;
    // Accepting in Station, ZVK Number or E-mail ends the setup with this false. In Category,
    // Name, Address and RDA it is true while SetupState still moves on to the next dialog; in
    // Logging it comes with kSetupDoneKeeping.
    bool keep;
    // Must be enough keys to leave the dialog after a refusal: one Enter as a rule, two for
    // Address when its first line is loaded.
    Steps after;
  } cases[] = {
      {kStation, {.count = 3}, false, kSetupMemberNumber, false, enter},
      {kStation, {.count = 4}, true, kSetupDone, false, enter},
      {kMemberNumber, {.count = 3}, false, kSetupCategory, false, enter},
      {kMemberNumber, {.count = 4}, true, kSetupDone, false, enter},
      {kCategory, {.count = 7}, false, kSetupName, false, enter},
      {kCategory, {.count = 8}, true, kSetupName, true, enter},
      {kName, {.count = 8, .name = "Al"}, false, kSetupEmail, false, enter},
      {kName, {.count = 7, .name = "Ali"}, false, kSetupEmail, false, enter},
      {kName, {.count = 8, .name = "Ali"}, true, kSetupEmail, true, enter},
      {kEmail, {.count = 4}, false, kSetupAddress, false, enter},
      {kEmail, {.count = 5}, true, kSetupDone, false, enter},
      {kAddress, {.count = 8, .email = "a@b.c"}, false, kSetupRda, false, enter},
      {kAddress, {.count = 7, .address = "Street"}, false, kSetupRda, false, {Key::Enter, Key::Enter}},
      {kAddress, {.count = 8, .address = "Street"}, true, kSetupRda, true, enter},
      {kRda, {.count = 8, .rda = "MO1"}, false, kSetupLogging, false, enter},
      {kRda, {.count = 7, .rda = "MO12"}, false, kSetupLogging, false, enter},
      {kRda, {.count = 8, .rda = "MO12"}, true, kSetupLogging, true, enter},
      {kLogging, {.count = 7}, false, kSetupCwPort, false, enter},
      {kLogging, {.count = 8}, true, kSetupDoneKeeping, true, enter},
      {kCwPort, {.count = 0}, true, kSetupDone, false, enter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialog.name) + " with " + std::to_string(c.loaded.count));
    Harness h;
    h.Press(Key::CtrlEnter);
    h.Play(c.after);
    auto result = h.Run([&](RunState& st) {
      Prepare(st, c.loaded);
      st.startup.SetupRow = 9;
      c.dialog.run(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    // Tells the outcomes apart even where the next state is the same, as for Category with 7 and
    // 8. Accepted reads Ctrl+Enter alone; refused reads the later keys too, so 2 in total with one
    // Enter and 3 with two.
    EXPECT_EQ(h.fake.keyboard.KeysRead(), c.accepted ? 1u : 1u + c.after.size());
    EXPECT_EQ(h.station().startup.SetupState, c.state);
    EXPECT_EQ(h.station().startup.KeepPreviousSetup, c.keep);
  }
}

// No keys are queued, so the run stops when the dialog first waits for one and the screen stays as
// the operator would see it. Name shows the hint at 8 even with an empty name, which Ctrl+Enter
// itself would not accept.
TEST(SetupKeys, PreviousSetupHint) {
  struct Case {
    NamedDialog dialog;
    int row;
    int count;
    bool shown;
  } cases[] = {
      {kStation, 4, 3, false}, {kStation, 4, 4, true},     {kMemberNumber, 5, 3, false},
      {kMemberNumber, 5, 4, true}, {kCategory, 6, 7, false}, {kCategory, 6, 8, true},
      {kName, 8, 7, false},    {kName, 8, 8, true},        {kEmail, 8, 99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dialog.name) + " with " + std::to_string(c.count));
    Harness h;
    h.Run([&](RunState& st) {
      Prepare(st, {.count = c.count});
      c.dialog.run(st);
    });
    // Columns 33 to 61 hold exactly the 29 characters of the hint. RowText takes the row first,
    // while At below takes the column first.
    bool shown = h.screen().RowText(c.row, 33, 61) == "CTRL+ENTER for previous setup";
    EXPECT_EQ(shown, c.shown);
    if (c.shown) {
      EXPECT_EQ(h.screen().At(33, c.row).Foreground(), screen::LightGrey);
    }
  }
}

TEST(SetupKeys, AltXEndsTheProgramWritingNothing) {
  const NamedDialog dialogs[] = {kStation, kMemberNumber, kCategory, kName,  kEmail,
                                 kAddress, kRda,          kLogging,  kCwPort};
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    Harness h;
    // With a character typed before Alt+X, the empty folder checked below also shows that begun
    // input is not saved.
    h.Type("1").Press(Key::AltX);
    auto result = h.Run([&](RunState& st) {
      Prepare(st, {.count = 9, .address = "Street"});
      dialog.run(st);
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(ScreenIsReset(h.screen()));
    EXPECT_TRUE(h.folder.FileNames().empty());
  }
}

}  // namespace
}  // namespace zvk
