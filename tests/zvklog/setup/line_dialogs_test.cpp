// The line-editing setup dialogs: Station, ZVK Number, Name, E-mail,
// Address and RDA.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text.h"
#include "support/harness.h"
#include "zvklog/setup/setup_dialogs.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::Steps;
using testing::TextAt;

// An unchanged call keeps LoadedValueCount, while a changed one sets it to 0 and leads to the ZVK
// Number dialog even after Ctrl+Enter. Ctrl+Enter needs a count of at least 4. Pressed at two
// characters it is remembered: from "Q1O", Backspace leaves "Q1", and typing "O" then ends the
// dialog without Enter. With "/" typed instead, "Q1/" cannot be taken yet, so the dialog silently
// waits for the "P" of "Q1/P".
TEST(StationDialog, TakesTheCallAndChoosesTheNextStep) {
  struct Case {
    const char* name;
    const char* loaded;
    int count;
    Steps steps;
    bool ends;  // false: the dialog still waits when the script has run out
    const char* call;
    int state;
    int count_after;
    int alerts = 0;  // "?" alerts sounded
  } cases[] = {
      {"Enter takes a typed call", "", 0, {"q1own", Key::Enter}, true, "Q1OWN", kSetupMemberNumber, 0},
      {"Tab as Enter", "", 0, {"Q1OWN", Key::Tab}, true, "Q1OWN", kSetupMemberNumber, 0},
      {"Enter with two characters is ignored", "", 0, {"Q1", Key::Enter}, false, "", 0, 0},
      {"unchanged call keeps the count", "Q1OWN", 6, {Key::Enter}, true, "Q1OWN", kSetupMemberNumber, 6},
      {"Ctrl+Enter ends the setup", "Q1OWN", 4, {Key::CtrlEnter}, true, "Q1OWN", kSetupDone, 4},
      {"Ctrl+Enter below four loaded values", "Q1OWN", 3, {Key::CtrlEnter}, false, "", 0, 0},
      {"Ctrl+Enter with two characters waits for the third", "Q1O", 4,
       {Key::Backspace, Key::CtrlEnter, "O"}, true, "Q1O", kSetupDone, 4},
      {"Ctrl+Enter with one character is not remembered", "Q1O", 4,
       {Key::Backspace, Key::Backspace, Key::CtrlEnter, "1O"}, false, "", 0, 0},
      {"a changed call goes to the ZVK Number dialog after Ctrl+Enter", "Q1OWN", 5,
       {Key::Backspace, "X", Key::CtrlEnter}, true, "Q1OWX", kSetupMemberNumber, 0},
      {"only blank, slash, digits and letters", "", 0, {"q1-own/p.", Key::Enter}, true, "Q1OWN/P",
       kSetupMemberNumber, 0},
      {"at most 11 characters", "", 0, {"ABCDEFGHIJKLM", Key::Enter}, true, "ABCDEFGHIJK",
       kSetupMemberNumber, 0},
      // The station's files are named after the call: blanks at its ends
      // are dropped, and what would name another call's files is refused.
      {"blanks at either end are not part of the call", "", 0, {"  q1own ", Key::Enter}, true,
       "Q1OWN", kSetupMemberNumber, 0},
      {"a blank after the loaded call leaves it unchanged", "Q1OWN", 6, {" ", Key::Enter}, true,
       "Q1OWN", kSetupMemberNumber, 6},
      {"a blank after the loaded call, then Ctrl+Enter", "Q1OWN", 4, {" ", Key::CtrlEnter}, true,
       "Q1OWN", kSetupDone, 4},
      {"blanks alone are no call", "", 0, {"     ", Key::Enter}, false, "", 0, 0},
      {"a blank inside is refused with the alert", "", 0, {"q1o wn", Key::Enter}, false, "", 0, 0, 1},
      {"a refused call is mended and taken", "", 0,
       {"q1o wn", Key::Enter, Key::Left, Key::Left, Key::Backspace, Key::Tab}, true, "Q1OWN",
       kSetupMemberNumber, 0, 1},
      {"a leading slash is refused", "", 0, {"/q1own", Key::Enter}, false, "", 0, 0, 1},
      {"a trailing slash is refused", "", 0, {"q1own/", Key::Tab}, false, "", 0, 0, 1},
      {"two slashes are refused", "", 0, {"q1//own", Key::Enter}, false, "", 0, 0, 1},
      {"Ctrl+Enter on a refused call", "Q1OWN", 4, {" X", Key::CtrlEnter}, false, "", 0, 0, 1},
      {"a remembered Ctrl+Enter waits for a call that can be taken", "Q1O", 4,
       {Key::Backspace, Key::CtrlEnter, "/", "P"}, true, "Q1/P", kSetupMemberNumber, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    // The loaded values go into the same RunState that the dialog edits, so they must be set
    // before it is called.
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = c.loaded;
      st.startup.LoadedValueCount = c.count;
      StationDialog(st);
    });
    // The script runs out only when the dialog asks for another key after the last one, so this
    // shows that an ignored or refused key did not end it.
    EXPECT_EQ(result.script_exhausted, !c.ends);
    // The count is checked for cases without an alert too: a call that is too short is ignored
    // silently, while one of a refused form sounds the 540 Hz tone six times.
    EXPECT_EQ(std::count_if(h.fake.speaker.events.begin(), h.fake.speaker.events.end(),
                            [](const auto& e) { return e.hertz == 540; }),
              6 * c.alerts) << "six elements per \"?\"";
    // The call, state and count of a case that does not end are only fillers, so they must not be
    // compared.
    if (!c.ends) continue;
    EXPECT_EQ(h.station().settings.OwnCall, c.call);
    EXPECT_EQ(h.station().startup.SetupState, c.state);
    EXPECT_EQ(h.station().startup.LoadedValueCount, c.count_after);
    // Once taken, the label and the call are both white on blue; during editing the label is light
    // grey.
    EXPECT_TRUE(TextAt(h.screen(), 5, 4, std::string("Station:  ") + c.call, screen::White,
                       screen::Blue));
  }
}

// The member number, the membership flag and the sent number belong to the call, so a change from
// "Q1OWN" to "Q1OWX" must clear all three together. Enter on the unchanged call keeps them.
TEST(StationDialog, AChangedCallForgetsTheMemberNumber) {
  struct Case {
    Steps steps;
    bool forgotten;
  } cases[] = {{{Key::Enter}, false}, {{Key::Backspace, "X", Key::Enter}, true}};
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.steps);
    h.Run([](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.settings.MemberNumber = "42";
      st.settings.IsMember = true;
      st.settings.SentNumber = "ZVK-42";
      StationDialog(st);
    });
    const auto& settings = h.station().settings;
    EXPECT_EQ(settings.MemberNumber, c.forgotten ? "" : "42");
    EXPECT_EQ(settings.SentNumber, c.forgotten ? "" : "ZVK-42");
    EXPECT_EQ(settings.IsMember, !c.forgotten);
  }
}

// The cases mark the edges of the home prefixes: R may be followed directly by a digit, but U may
// not, and of the two-letter prefixes UI still counts while UJ does not. The dialog stores the
// answer in the scoring state as it takes the call.
TEST(StationDialog, HomeCountryCalls) {
  struct Case {
    const char* call;
    bool home;
  } cases[] = {{"RA3ABC", true}, {"R3A", true}, {"UA1AAA", true}, {"UI8XYZ", true},
               {"UJ8XYZ", false}, {"U1ABC", false}, {"Q1OWN", false}, {"DL1R", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    Harness h;
    h.Type(c.call).Press(Key::Enter);
    h.Run([](RunState& st) { StationDialog(st); });
    EXPECT_EQ(h.station().scoring.OwnIsHomeCountry, c.home);
  }
}

// The editing keys are tried through the Name dialog, which keeps the case of letters and takes up
// to 62 characters. The cursor starts behind the loaded text, so "ABCD" with Left, Left, Backspace
// loses its B and becomes "ACD".
TEST(LineEditor, EditsAtTheCursor) {
  // Exactly the longest text the field holds. Typing at its end changes nothing, while an X
  // inserted at Home pushes out the last n and leaves X with 61 n.
  const std::string long_name(62, 'n');
  struct Case {
    const char* name;
    std::string loaded;
    Steps steps;
    std::string text;
  } cases[] = {
      {"Del at Home", "ABCD", {Key::Home, Key::Del, Key::Enter}, "BCD"},
      {"Backspace after moving left", "ABCD", {Key::Left, Key::Left, Key::Backspace, Key::Enter}, "ACD"},
      {"insert at Home", "ABCD", {Key::Home, "X", Key::Enter}, "XABCD"},
      {"Backspace at Home does nothing", "ABCD", {Key::Home, Key::Backspace, Key::Enter}, "ABCD"},
      {"Right stops at the end", "ABCD", {Key::Right, "E", Key::Enter}, "ABCDE"},
      {"Del after Right", "ABCD", {Key::Home, Key::Right, Key::Del, Key::Enter}, "ACD"},
      {"Left stops at the start", "AB", {Key::Left, Key::Left, Key::Left, "X", Key::Enter}, "XAB"},
      {"End after Home", "ABCD", {Key::Home, Key::End, "E", Key::Enter}, "ABCDE"},
      {"Esc empties", "ABCD", {Key::Esc, "XY", Key::Enter}, "XY"},
      {"no upper-casing in the name", "", {"ab", Key::Enter}, "ab"},
      {"other keys are ignored", "AB", {Key::F1, Key::Up, Key::Char(7), Key::Enter}, "AB"},
      {"a full text takes no more at its end", long_name, {"X", Key::Enter}, long_name},
      {"an insertion into a full text drops its last character", long_name,
       {Key::Home, "X", Key::Enter}, "X" + long_name.substr(0, 61)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      st.settings.Name = c.loaded;
      NameDialog(st);
    });
    // Each script ends with Enter, so a script that runs out would mean that the dialog had not
    // accepted the text.
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().settings.Name, c.text);
  }
}

// No Enter is played, so the run stops while the dialog still waits, and the screen shows the
// field as it looks during editing.
TEST(LineEditor, ShowsTheFieldWithTheCursor) {
  Harness h;
  h.Type("Q1O").Press(Key::Left);
  h.Run([](RunState& st) { StationDialog(st); });
  const auto& s = h.screen();
  EXPECT_TRUE(TextAt(s, 5, 4, "Station:", screen::LightGrey, screen::Blue));
  // The field is 14 columns wide, from 14 to 27, and begins with a blank, so the text itself
  // starts at column 15.
  EXPECT_TRUE(TextAt(s, 14, 4, " Q1O          ", screen::Black, screen::LightGrey));
  // The three characters stand in columns 15 to 17 with the cursor behind them at 18; Left brings
  // it back to 17, onto the O.
  EXPECT_EQ(s.CursorColumn(), 17);
  EXPECT_EQ(s.CursorRow(), 4);
}

// A number made only of zeros, or an empty one, means no member and leaves SentNumber empty. Other
// numbers are sent as typed behind "ZVK-", so "0042" becomes "ZVK-0042" with its zeros kept. Esc
// needs no Enter after it: it empties the number and ends the dialog at once.
TEST(MemberNumberDialog, MembersAndSerialStations) {
  struct Case {
    const char* name;
    const char* loaded;
    Steps steps;
    const char* number;
    bool member;
    const char* sent;
  } cases[] = {
      {"000 is no member", "", {"000", Key::Enter}, "000", false, ""},
      {"0000 is no member", "", {"0000", Key::Enter}, "0000", false, ""},
      {"0 is no member", "", {"0", Key::Tab}, "0", false, ""},
      {"empty is no member", "", {Key::Enter}, "", false, ""},
      {"7 is a member", "", {"7", Key::Enter}, "7", true, "ZVK-7"},
      {"leading zeros stay", "", {"0042", Key::Enter}, "0042", true, "ZVK-0042"},
      {"digits only", "", {"4a2-", Key::Enter}, "42", true, "ZVK-42"},
      {"at most 4 digits", "", {"12345", Key::Enter}, "1234", true, "ZVK-1234"},
      {"an insertion into 4 digits drops the last", "1234", {Key::Home, "9", Key::Enter}, "9123",
       true, "ZVK-9123"},
      {"Esc empties the number and goes on", "42", {Key::Esc}, "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.settings.MemberNumber = c.loaded;
      MemberNumberDialog(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    const auto& settings = h.station().settings;
    EXPECT_EQ(settings.MemberNumber, c.number);
    EXPECT_EQ(settings.IsMember, c.member);
    EXPECT_EQ(settings.SentNumber, c.sent);
    // Members and non-members alike go on to the category.
    EXPECT_EQ(h.station().startup.SetupState, kSetupCategory);
    EXPECT_TRUE(TextAt(h.screen(), 2, 5, std::string("ZVK Number:  ") + c.number, screen::White,
                       screen::Blue));
  }
}

// With KeepPreviousSetup the dialog ends without a key only if SentNumber is filled. If it is
// empty, the dialog opens with the loaded number and the cursor behind it, so "42" and a typed 5
// give "425".
TEST(MemberNumberDialog, PreviousSetupPassesOnlyWithASentNumber) {
  struct Case {
    const char* sent;
    Steps steps;
    const char* number;
  } cases[] = {{"ZVK-42", {}, "42"}, {"", {"5", Key::Enter}, "425"}};
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      st.startup.KeepPreviousSetup = true;
      st.settings.MemberNumber = "42";
      st.settings.SentNumber = c.sent;
      MemberNumberDialog(st);
    });
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(h.station().settings.MemberNumber, c.number);
    EXPECT_EQ(h.station().startup.SetupState, kSetupCategory);
  }
}

// When the station list has an entry for the own call, its number replaces the loaded one, even
// when that entry's number is blank: "    " clears a loaded "9". Trailing blanks are cut, so "123
// " is offered as "123". Enter alone then accepts the offer.
TEST(MemberNumberDialog, OffersTheNumberOfTheStationList) {
  struct Case {
    std::string entry_number;  // the member number of the own call's entry
    const char* loaded;
    const char* offered;
  } cases[] = {{"123 ", "9", "123"}, {"    ", "9", ""}, {"4567", "", "4567"}};
  for (const auto& c : cases) {
    Harness h;
    h.Press(Key::Enter);
    h.Run([&](RunState& st) {
      st.settings.OwnCall = "Q1OWN";
      st.settings.MemberNumber = c.loaded;
      // The first entry carries another call and number, so taking simply the first entry would
      // offer "1" and fail.
      st.scoring.Index.Entries = {NewWorkedEntry("Q1AAA", "1", true),
                                  NewWorkedEntry("Q1OWN", c.entry_number, true)};
      MemberNumberDialog(st);
    });
    EXPECT_EQ(h.station().settings.MemberNumber, c.offered);
  }
}

// A name of one character holds the dialog open for Tab as well as for Enter.
TEST(NameDialog, NeedsTwoCharacters) {
  struct Case {
    Steps steps;
    bool ends;
  } cases[] = {{{"A", Key::Enter}, false}, {{"A", Key::Tab}, false}, {{"Al", Key::Enter}, true}};
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([](RunState& st) { NameDialog(st); });
    EXPECT_EQ(result.script_exhausted, !c.ends);
    if (c.ends) {
      EXPECT_TRUE(TextAt(h.screen(), 8, 7, "Name:  Al", screen::White, screen::Blue));
    }
  }
}

// Later dialogs place their rows by SetupRow. A typed address is shown on row 8 and leaves
// SetupRow at 8; without one there is no summary row and SetupRow is 7.
TEST(EmailDialog, TheSummaryRowSetsTheSetupRow) {
  struct Case {
    const char* typed;
    int setup_row;
  } cases[] = {{"q1own@example.org", 8}, {"", 7}};
  for (const auto& c : cases) {
    Harness h;
    h.Type(c.typed).Press(Key::Enter);
    h.Run([](RunState& st) { EmailDialog(st); });
    EXPECT_EQ(h.station().startup.SetupRow, c.setup_row);
    EXPECT_EQ(h.station().startup.SetupState, kSetupAddress);
    if (*c.typed) {
      EXPECT_TRUE(TextAt(h.screen(), 6, 8, std::string("E-Mail:  ") + c.typed, screen::White,
                         screen::Blue));
    }
  }
}

// Blank and 0x7f are dropped, while "~", the last printable ASCII character at 0x7e, is kept.
TEST(EmailDialog, TakesPrintableCharactersWithoutBlanks) {
  Harness h;
  // The literal is split after \x7f because the following c is a hex digit and would be read as
  // part of the escape.
  h.Type("a b\x7f" "c~").Press(Key::Enter);
  h.Run([](RunState& st) { EmailDialog(st); });
  EXPECT_EQ(h.station().settings.Email, "abc~");
}

// Enter or Tab moves down a line and ends the dialog on the third line or on an empty second one.
// An empty first line ends it only if an e-mail is present. Up and Down stop at the outer lines,
// and a line is entered with the cursor at its end, so "A" becomes "Aa". In the long editing case
// "abcd" goes through "bcd", "cd" and "cxd" to "cxdy".
TEST(AddressDialog, EditsThreeLines) {
  struct Case {
    const char* name;
    const char* email;
    Steps steps;
    bool ends;
    std::array<const char*, 3> lines;
  } cases[] = {
      {"Enter on an empty first line without e-mail does nothing", "", {Key::Enter}, false, {}},
      {"Enter on an empty first line with e-mail goes on", "a@b.c", {Key::Enter}, true, {"", "", ""}},
      {"Enter moves to the next line", "", {"Street 1", Key::Enter, "Town", Key::Tab, Key::Enter},
       true, {"Street 1", "Town", ""}},
      {"Enter on the third line goes on", "", {"A", Key::Enter, "B", Key::Enter, "C", Key::Enter},
       true, {"A", "B", "C"}},
      {"Up and Down move between lines", "",
       {"A", Key::Down, Key::Down, "C", Key::Down, Key::Up, "B", Key::Up, Key::Up, Key::Up, "a",
        Key::Enter, Key::Enter, Key::Enter},
       true, {"Aa", "B", "C"}},
      {"Home, End, Left, Right, Del, Backspace", "",
       {"abcd", Key::Home, Key::Del, Key::Right, Key::Backspace, Key::End, Key::Left, "x",
        Key::Right, Key::Right, "y", Key::Enter, Key::Enter},
       true, {"cxdy", "", ""}},
      {"Esc empties the line", "", {"abc", Key::Esc, "d", Key::Enter, Key::Enter}, true,
       {"d", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.steps);
    auto result = h.Run([&](RunState& st) {
      st.settings.Email = c.email;
      // These are the rows that EmailDialog leaves behind with and without an e-mail, so the
      // dialog starts as it would in the real sequence.
      st.startup.SetupRow = *c.email ? 8 : 7;
      AddressDialog(st);
    });
    EXPECT_EQ(result.script_exhausted, !c.ends);
    // The lines of a case that does not end are null pointers from the empty braces, and comparing
    // a string with them is undefined, so this must come before the loop.
    if (!c.ends) continue;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(h.station().settings.Address[i], c.lines[i]);
    EXPECT_EQ(h.station().startup.SetupState, kSetupRda);
  }
}

// Of 70 typed characters the first 62 are kept. The second Enter passes the loaded "Town"
// unchanged, and the third leaves the last line empty.
TEST(AddressDialog, LoadedLinesAreShownAndKeptAtMost62Characters) {
  Harness h;
  h.Type(std::string(70, 'x')).Press(Key::Enter).Press(Key::Enter).Press(Key::Enter);
  h.Run([](RunState& st) {
    st.settings.Address = {"", "Town", ""};
    st.startup.SetupRow = 7;
    AddressDialog(st);
  });
  const auto& settings = h.station().settings;
  EXPECT_EQ(settings.Address[0], std::string(62, 'x'));
  EXPECT_EQ(settings.Address[1], "Town");
  // From SetupRow 7 the lines are shown on rows 8 and 9, and the row ends at 10 although the third
  // line is empty.
  EXPECT_EQ(h.station().startup.SetupRow, 10);
  EXPECT_TRUE(TextAt(h.screen(), 5, 8, "Address:  xxx", screen::White, screen::Blue));
  EXPECT_TRUE(TextAt(h.screen(), 5, 9, "Address:  Town", screen::White, screen::Blue));
}

// Letters are upper-cased, the hyphen is kept, slash and dot are dropped, and at most five
// characters are taken. A result of three characters gets a leading zero: "A/B.1" leaves "AB1",
// which becomes "0AB1". Empty input stays empty, without a zero.
TEST(RdaDialog, DistrictsAndTheLeadingZero) {
  struct Case {
    const char* typed;
    const char* rda;
    int row_after;  // SetupRow after the dialog, starting at 11
  } cases[] = {
      {"123", "0123", 12}, {"mo-12", "MO-12", 12}, {"AB1234", "AB123", 12}, {"A/B.1", "0AB1", 12},
      {"", "", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Harness h;
    h.Type(c.typed).Press(Key::Enter);
    h.Run([](RunState& st) { RdaDialog(st); });
    EXPECT_EQ(h.station().settings.Rda, c.rda);
    EXPECT_EQ(h.station().startup.SetupRow, c.row_after);
    EXPECT_EQ(h.station().startup.SetupState, kSetupLogging);
    // An empty district gets no summary row, which is also why SetupRow stays at 11 for it.
    if (*c.rda) {
      EXPECT_TRUE(TextAt(h.screen(), 4, 11, std::string("     RDA:  ") + c.rda, screen::White,
                         screen::Blue));
    }
  }
}

}  // namespace
}  // namespace zvk
