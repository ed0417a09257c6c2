// The title screen, the file name entry, the search for the log, the picker
// and the overwrite question.
#include "cabadif/file_choice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cabadif/cabadif_harness.h"
#include "cabadif/cabadif_layout.h"
#include "screen/helpers.h"
#include "support/screen_picture.h"
#include "zvklog/startup/new_user_files.h"

namespace zvk::testing {
namespace {

using screen::Black, screen::Blue, screen::LightGrey, screen::Red, screen::White;
namespace layout = cabadif::layout;

// A file holding just this line already counts as a Cabrillo log. The overwrite test also relies
// on its call, Q2ABC, turning up in the ADIF output.
const std::string kQso = ZvklogQsoLine({});

// No key is scripted, so the program stops at its first wait for one and the screen is checked as
// it stands there. The frame takes columns 5 to 35, but the blue reaches only from 7 to 33: the
// frame's sides keep the light grey on black.
TEST(AskForLog, TitleFrameAndNameField) {
  CabadifHarness h;
  auto result = h.RunProgram();
  ASSERT_TRUE(result.script_exhausted);
  const auto& s = h.screen();
  // k light grey on black, w the window's white on blue.
  EXPECT_TRUE(Shows(s, {1, 1,
                        {"",
                         "    ╔═════ CABRILLO to ADIF ══════╕",
                         "    ║                             │",
                         "    ║  FileName:                  │",
                         "    ║                             │",
                         "    ║                             │",
                         "    ║                             │",
                         "    ║                             │",
                         "    ║                             │",
                         "    ╙─────────────── Alt+X: quit ─┘",
                         ""},
                        {std::string(40, 'k'), std::string(40, 'k'),
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         "kkkkkkwwwwwwwwwwwwwwwwwwwwwwwwwwwkkkkkkk",
                         std::string(40, 'k'), std::string(40, 'k')},
                        {{'k', {LightGrey, Black}}, {'w', {White, Blue}}}}));
  EXPECT_TRUE(ColoursIn(s, layout::kWindow));
  // An empty name puts the cursor on the field's first cell; the editing tests below count their
  // columns from the same place, column 18 of row 4.
  EXPECT_EQ(s.CursorColumn(), layout::kNameField.rect.x1);
  EXPECT_EQ(s.CursorRow(), layout::kNameField.rect.y1);
}

// Each case runs the field editor alone in a fresh harness and lets the keys run out while it is
// still waiting, so the field and the cursor can be read from the screen.
TEST(EditFileName, Keys) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string shown;
    // A one-based screen column: 18 plus the number of characters before the cursor. Q1OWN.LOG has
    // nine, which gives 27.
    int cursor_column;
  };
  // One key press per character, passed on in the case it was written in, so that any upper-casing
  // seen on the screen is the field's own work. The cast keeps a char above 127 from turning
  // negative.
  auto chars = [](std::string_view text) {
    std::vector<Key> keys;
    for (char ch : text) keys.push_back(Key::Char(static_cast<std::uint8_t>(ch)));
    return keys;
  };
  auto with = [](std::vector<Key> a, std::vector<Key> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Insertion, traced: after Q1WN two Lefts put the cursor on W, the O goes in before it, and the
  // cursor ends after three characters, at 18 + 3 = 21. In the filter case the hyphen, the blank
  // and the asterisk are dropped, which leaves eight characters and column 26.
  Case cases[] = {
      {"letters are upper-cased", chars("q1own.log"), "Q1OWN.LOG", 27},
      {"only digits, letters, dot and slash", chars("ua1-abc/p *"), "UA1ABC/P", 26},
      {"at most 12 characters", chars("ABCDEFGHIJKLMN"), "ABCDEFGHIJKL", 30},
      {"insert at the cursor", with(chars("Q1WN"), {Key::Left, Key::Left, Key::Char('O')}),
       "Q1OWN", 21},
      {"backspace", with(chars("Q1OWNX"), {Key::Backspace}), "Q1OWN", 23},
      {"backspace at the start", with(chars("Q1"), {Key::Home, Key::Backspace}), "Q1", 18},
      {"del at the cursor", with(chars("XQ1"), {Key::Home, Key::Del}), "Q1", 18},
      {"del at the end", with(chars("Q1"), {Key::Del}), "Q1", 20},
      {"right stops after the text", with(chars("Q1"), {Key::Home, Key::Right, Key::Right, Key::Right}),
       "Q1", 20},
      {"left stops at the start", with(chars("Q1"), {Key::Left, Key::Left, Key::Left}), "Q1", 18},
      {"end", with(chars("Q1"), {Key::Home, Key::End, Key::Char('A')}), "Q1A", 21},
      {"esc empties", with(chars("Q1"), {Key::Esc, Key::Char('B')}), "B", 19},
      {"enter on an empty name does nothing", {Key::Enter, Key::Char('C')}, "C", 19},
      {"other keys are ignored", with(chars("Q1"), {Key::F1, Key::Up, Key::Tab}), "Q1", 20},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    for (Key k : c.keys) h.Press(k);
    auto result = h.Run([](cabadif::Converter& conv) { cabadif::EditFileName(conv); });
    // If Enter on an empty name made the editor return, the C scripted after it would be left over
    // and this would fail.
    ASSERT_TRUE(result.script_exhausted) << c.what;
    // RowText takes the row first, then the two columns. The 16 cells read are four more than the
    // longest name, so the padded comparison below also catches a character written past the
    // twelfth or one left behind by a deletion.
    std::string field = h.screen().RowText(4, 18, 33);
    EXPECT_EQ(field, c.shown + std::string(16 - c.shown.size(), ' ')) << c.what;
    EXPECT_EQ(h.screen().CursorColumn(), c.cursor_column) << c.what;
  }
}

// The slash of a portable call is still in the returned name; the hyphen that stands for it in
// file names first appears in the results of AskForLog. The name stays empty, and the test fails,
// if the editor does not return.
TEST(EditFileName, EnterReturnsTheName) {
  CabadifHarness h;
  h.Type("ua1abc/p").Press(Key::Enter);
  std::string name;
  h.Run([&](cabadif::Converter& c) { name = cabadif::EditFileName(c); });
  EXPECT_EQ(name, "UA1ABC/P");
}

// File names are compared without regard to case.
TEST(AskForLog, FindsTheLogWhateverTheCase) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    std::string typed;
    std::string input;  // empty: not found
    // The typed name in upper case, without its extension, a slash turned into a hyphen, cut to
    // eight characters: UA1ABC/P.LOG gives UA1ABC-P and ABCDEFGHIJ gives ABCDEFGH. It is set even
    // when no log is found.
    std::string base;
  } cases[] = {
      {"upper case", {"Q1OWN.LOG"}, "Q1OWN", "Q1OWN.LOG", "Q1OWN"},
      {"lower case", {"q1own.log"}, "q1own", "q1own.log", "Q1OWN"},
      {"mixed, with extension", {"q1Own.Log"}, "Q1OWN.LOG", "q1Own.Log", "Q1OWN"},
      {"exact spelling first", {"q1own.log", "Q1OWN.LOG"}, "Q1OWN.LOG", "Q1OWN.LOG", "Q1OWN"},
      {"no extension at all", {"Q1OWN"}, "Q1OWN", "Q1OWN", "Q1OWN"},
      {"portable call", {"UA1ABC-P.LOG"}, "UA1ABC/P", "UA1ABC-P.LOG", "UA1ABC-P"},
      {"twelve characters typed", {"ua1abc-p.log"}, "UA1ABC/P.LOG", "ua1abc-p.log", "UA1ABC-P"},
      {"long names are cut to eight", {"ABCDEFGH.LOG"}, "ABCDEFGHIJ", "ABCDEFGH.LOG", "ABCDEFGH"},
      {"another base name", {"Q1OWNA.LOG", "Q1OW.LOG"}, "Q1OWN", "", "Q1OWN"},
      {"another extension", {"Q1OWN.LOG"}, "Q1OWN.CBR", "", "Q1OWN"},
      {"a folder is no log", {}, "Q1OWN", "", "Q1OWN"},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    // The exact-spelling case puts q1own.log and Q1OWN.LOG side by side, so the temporary folder
    // must be on a file system that tells names apart by case.
    for (const auto& f : c.files) h.folder.WriteLines(f, {kQso});
    // An empty file list stands for the folder case: a directory gets the very name a log would
    // have, and must still be reported as not found.
    if (c.files.empty()) std::filesystem::create_directory(h.folder / "Q1OWN.LOG");
    h.Type(c.typed).Press(Key::Enter);
    auto result = h.Run([](cabadif::Converter& conv) { cabadif::AskForLog(conv); });
    const auto& file = h.converter().file;
    EXPECT_EQ(file.base_name, c.base) << c.what;
    // AskForLog returns only with a file chosen. Otherwise it shows its message and ends the
    // program itself, which is why result.ended is expected here and not in the other branch.
    if (c.input.empty()) {
      EXPECT_TRUE(result.ended) << c.what;
      EXPECT_FALSE(file.file_chosen) << c.what;
      EXPECT_TRUE(TextAt(h.screen(), 8, 6, c.base + " log is not found", White, Blue)) << c.what;
      // The message stays for one second, counted on the fake clock; the exact comparison also
      // rules out any other delay on the way.
      EXPECT_EQ(h.fake.clock.Elapsed(), std::chrono::milliseconds(1000)) << c.what;
    } else {
      EXPECT_FALSE(result.ended) << c.what;
      EXPECT_TRUE(file.file_chosen) << c.what;
      // The input keeps the spelling found in the folder, while the output is built from the base
      // name: q1Own.Log is read and Q1OWN.adi is to be written.
      EXPECT_EQ(file.input_file_name, c.input) << c.what;
      EXPECT_EQ(file.output_file_name, c.base + ".adi") << c.what;
    }
  }
}

// The summary as zvklog writes it, and an ADIF file: files of the station
// that are no Cabrillo log.
const std::vector<std::string> kSummary{"CONTEST: ZVK CONTEST", "CALLSIGN: Q1OWN", "CATEGORY: SOAB-HP"};
// Its first line is neither a Cabrillo header line nor a QSO line, and that is what keeps the file
// off the list, not its extension alone.
const std::vector<std::string> kAdif{"ADIF export from CABRILLO format.", "", "<EOH>"};

// Sets up a station folder and types the base name, so the keys given to Pick go straight to the
// list. It needs at least two logs, since a single one is taken without a list. The summary is
// there in each test, to show that it is not offered.
struct PickerFixture {
  CabadifHarness h;
  explicit PickerFixture(const std::vector<std::string>& logs) {
    for (const auto& f : logs) h.folder.WriteLines(f, {kQso});
    h.folder.WriteLines("Q1OWN.SUM", kSummary);
    h.Type("Q1OWN").Press(Key::Enter);
  }
  // If the keys end without Enter, the run stops with the list still open, and the caller can
  // examine it on the screen. The choice is returned as a copy.
  cabadif::FileChoice Pick(const std::vector<Key>& keys) {
    for (Key k : keys) h.Press(k);
    h.Run([](cabadif::Converter& c) { cabadif::AskForLog(c); });
    return h.converter().file;
  }
};

// The list is LOG, BAK, CBR, whatever the order the files were written in. Three Downs from LOG
// pass BAK and CBR and wrap round to LOG; one Up from LOG wraps to CBR. PgDn and End go to the
// last entry, PgUp and Home to the first, and X and Esc change nothing.
TEST(PickFile, KeysMoveTheChoiceRoundTheList) {
  struct Case {
    std::vector<Key> keys;
    const char* chosen;
  } cases[] = {
      {{Key::Enter}, "Q1OWN.LOG"},
      {{Key::Down, Key::Enter}, "Q1OWN.BAK"},
      {{Key::Up, Key::Enter}, "Q1OWN.CBR"},
      {{Key::Down, Key::Down, Key::Down, Key::CtrlEnter}, "Q1OWN.LOG"},
      {{Key::End, Key::Enter}, "Q1OWN.CBR"},
      {{Key::PgDn, Key::Up, Key::Enter}, "Q1OWN.BAK"},
      {{Key::End, Key::Home, Key::Enter}, "Q1OWN.LOG"},
      {{Key::End, Key::PgUp, Key::Char('X'), Key::Esc, Key::Enter}, "Q1OWN.LOG"},
  };
  for (const auto& c : cases) {
    PickerFixture p({"Q1OWN.CBR", "Q1OWN.LOG", "Q1OWN.BAK"});
    auto file = p.Pick(c.keys);
    EXPECT_TRUE(file.file_chosen);
    EXPECT_EQ(file.input_file_name, c.chosen);
    // The full name of the chosen file takes the place of the typed Q1OWN in the name field, and
    // the list must leave nothing behind.
    EXPECT_TRUE(TextAt(p.h.screen(), 18, 4, c.chosen, White, Blue));
    EXPECT_TRUE(ClearedAs(p.h.screen(), layout::kPicker));
  }
}

// The log itself first and current, then the other logs sorted; the
// summary is not offered.
TEST(PickFile, ListHasTheLogFirstWithTheCurrentEntryMarked) {
  PickerFixture p({"Q1OWN.CBR", "q1own.log", "Q1OWN.BAK"});
  // One Down and no Enter: the list stays open with its second entry, on row 5, as the current
  // one.
  p.Pick({Key::Down});
  const auto& s = p.h.screen();
  EXPECT_EQ(s.At(41, 3).ch, screen::glyph::kArrowUp);
  EXPECT_EQ(s.At(43, 3).ch, screen::glyph::kArrowDown);
  EXPECT_TRUE(TextAt(s, 37, 4, " q1own.log    ", LightGrey, Black));
  EXPECT_TRUE(TextAt(s, 37, 5, " Q1OWN.BAK ", White, Blue));  // to column 38 + the name's length
  // The bar covers a blank, the nine characters of Q1OWN.BAK and a blank, columns 37 to 47; the
  // rest of the row up to column 50 keeps the list's ordinary colours.
  EXPECT_TRUE(TextAt(s, 48, 5, "   ", LightGrey, Black));
  EXPECT_TRUE(TextAt(s, 37, 6, " Q1OWN.CBR    ", LightGrey, Black));
  // Three logs fill rows 4 to 6. A summary let into the list would show up here.
  EXPECT_TRUE(BlankIn(s, 37, 7, 50, 7));
  // The cursor is beside the first row although the second entry is current, so the colours alone
  // mark the choice.
  EXPECT_EQ(s.CursorColumn(), 36);
  EXPECT_EQ(s.CursorRow(), 4);
}

// By the base name only the Cabrillo logs are offered, those with a header
// or QSO lines from their first line on: never the summary, the notes or
// an ADIF file. A log and its backup: Enter, Enter converts the log.
TEST(AskForLog, OffersTheCabrilloLogsOnly) {
  const std::vector<std::string> header_log = Join(ZvklogHeader(), {kQso, "END-OF-LOG:"});
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::string chosen;  // by Enter, Enter; empty: no log found
  } cases[] = {
      {"the log and its backup",
       {{"Q1OWN.BAK", header_log}, {"Q1OWN.LOG", header_log}, {"Q1OWN.SUM", kSummary},
        {"Q1OWN.NOT", {"1234 a note"}}, {"q1own.adi", kAdif}},
       "Q1OWN.LOG"},
      {"the backup alone is taken without a list",
       {{"Q1OWN.BAK", header_log}, {"Q1OWN.SUM", kSummary}, {"Q1OWN.adi", kAdif}},
       "Q1OWN.BAK"},
      {"a log of QSO lines without a header", {{"Q1OWN.TXT", {kQso}}, {"Q1OWN.SUM", kSummary}},
       "Q1OWN.TXT"},
      {"no log beside the summary and the ADIF file", {{"Q1OWN.SUM", kSummary}, {"Q1OWN.adi", kAdif}},
       ""},
      {"an empty file is no log", {{"Q1OWN.LOG", {}}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CabadifHarness h;
    for (const auto& [name, lines] : c.files) h.folder.WriteLines(name, lines);
    // The first Enter ends the name, and the second takes the entry that is current when a list
    // opens, which is the log itself and not its backup.
    h.Type("Q1OWN").Press(Key::Enter).Press(Key::Enter);
    auto result = h.Run([](cabadif::Converter& conv) { cabadif::AskForLog(conv); });
    const auto& file = h.converter().file;
    EXPECT_EQ(file.file_chosen, !c.chosen.empty());
    // With no log found the expected name is empty, so this also checks that a rejected file
    // leaves no trace in the choice.
    EXPECT_EQ(file.input_file_name, c.chosen);
    if (c.chosen.empty()) {
      EXPECT_TRUE(TextAt(h.screen(), 8, 6, "Q1OWN log is not found", White, Blue));
    }
  }
}

// Nine logs are written from L09 down to L01, so the order on the screen must come from sorting.
// Up from the first entry wraps to the last one offered, L08, not to L09.
TEST(PickFile, OnlyTheFirstEightAreOffered) {
  std::vector<std::string> files;
  for (int i = 9; i >= 1; --i) files.push_back("Q1OWN.L0" + std::to_string(i));
  PickerFixture p(files);
  auto file = p.Pick({Key::Up, Key::Enter});
  EXPECT_EQ(file.input_file_name, "Q1OWN.L08");
  // A second fixture is needed because choosing a file clears the list. Without keys it stays
  // open: eight entries take rows 4 to 11, and row 12 must be blank.
  PickerFixture shown(files);
  shown.Pick({});
  EXPECT_TRUE(TextAt(shown.h.screen(), 37, 11, " Q1OWN.L08"));
  EXPECT_TRUE(BlankIn(shown.h.screen(), 37, 12, 50, 12));
}

// Alt+X with the list open gives up the whole run: exit code 0, a blank screen, and no ADIF file
// beside the two logs.
TEST(PickFile, AltXEndsTheProgram) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.BAK", {kQso});
  h.folder.WriteLines("Q1OWN.LOG", {kQso});
  h.Type("Q1OWN").Press(Key::Enter).Press(Key::Down).Press(Key::AltX);
  auto result = h.RunProgram();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(BlankIn(h.screen(), 1, 1, 80, 25));
  EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.BAK", "Q1OWN.LOG"}));
}

// Alt+X works in the middle of a name too, with the same clean-up of the screen and nothing
// written.
TEST(AskForLog, AltXInTheNameEndsTheProgram) {
  CabadifHarness h;
  h.folder.WriteLines("Q1OWN.LOG", {kQso});
  h.Type("Q1").Press(Key::AltX);
  auto result = h.RunProgram();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(BlankIn(h.screen(), 1, 1, 80, 25));
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"Q1OWN.LOG"});
}

// The ADIF file asked about is the one written, whatever the case of its name.
TEST(AskForLog, OverwriteQuestion) {
  struct Case {
    const char* what;
    std::string existing;
    // Alt+X is among the ignored keys here, unlike in the name field and the list: the question
    // has to be answered.
    std::vector<Key> answer;
    bool written;
  } cases[] = {
      {"Y writes over it", "q1own.ADI", {Key::Char('y')}, true},
      {"Enter writes over it", "Q1OWN.adi", {Key::Enter}, true},
      {"other keys are ignored", "Q1OWN.ADI", {Key::Char('X'), Key::AltX, Key::Char('Y')}, true},
      {"N keeps it", "q1own.adi", {Key::Char('n')}, false},
  };
  for (const auto& c : cases) {
    CabadifHarness h;
    h.folder.WriteLines("Q1OWN.LOG", {kQso});
    h.folder.Write(c.existing, "old");
    h.Type("Q1OWN.LOG").Press(Key::Enter);
    for (Key k : c.answer) h.Press(k);
    h.Press(Key::Space);
    auto result = h.RunProgram();
    EXPECT_TRUE(result.ended) << c.what;
    EXPECT_EQ(result.exit_code, 0) << c.what;
    // Exactly the log and the old ADIF file, under its old spelling: a second file such as
    // Q1OWN.adi beside q1own.ADI would fail. The names are sorted by byte value, upper case before
    // lower, to match the order of FileNames.
    std::vector<std::string> files{"Q1OWN.LOG", c.existing};
    std::sort(files.begin(), files.end());
    EXPECT_EQ(h.folder.FileNames(), files) << c.what;
    std::string adif = h.folder.Read(c.existing);
    EXPECT_EQ(adif == "old", !c.written) << c.what;
    if (c.written) {
      // The 5 is the length of the call that follows, as ADIF fields carry it.
      EXPECT_NE(adif.find("<CALL:5>Q2ABC"), std::string::npos) << c.what;
    }
  }
}

// A short base name and one of the full eight characters, to check that the question has room for
// both. No answer is scripted, so it is still on the screen when the keys run out.
TEST(AskForLog, OverwriteQuestionShowsAllThreeLines) {
  for (std::string base : {"Q1OWN", "UA1ABC-P"}) {
    CabadifHarness h;
    h.folder.WriteLines(base + ".LOG", {kQso});
    h.folder.Write(base + ".ADI", "old");
    // The portable call is typed with its slash, while the files in the folder carry the hyphen.
    std::string typed = base == "Q1OWN" ? "Q1OWN.LOG" : "UA1ABC/P.LOG";
    h.Type(typed).Press(Key::Enter);
    auto result = h.RunProgram();
    ASSERT_TRUE(result.script_exhausted) << base;
    const auto& s = h.screen();
    EXPECT_TRUE(TextAt(s, 10, 6, "  File '" + base + ".ADI'", White, Red)) << base;
    EXPECT_TRUE(TextAt(s, 10, 7, "  is already exist.", White, Red)) << base;
    EXPECT_TRUE(TextAt(s, 10, 8, "  OverWrite (Y/N)?", White, Red)) << base;
    EXPECT_TRUE(ColoursIn(s, layout::kOverwriteQuestion)) << base;
    // The last line starts at column 10 and is 18 characters long, so column 27 is the cell of its
    // question mark.
    EXPECT_EQ(s.CursorColumn(), 27) << base;
    EXPECT_EQ(s.CursorRow(), 8) << base;
  }
}

// The ADIF text names its source in the folder's spelling, q1own.log, although the output file
// takes the upper-case base name.
TEST(AskForLog, ChosenFileIsShownAndConverted) {
  CabadifHarness h;
  h.folder.WriteLines("q1own.log", {kQso});
  auto result = h.Convert("Q1OWN");
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(h.folder.FileNames(), (std::vector<std::string>{"Q1OWN.adi", "q1own.log"}));
  EXPECT_NE(h.folder.Read("Q1OWN.adi").find("Sourse :\"q1own.log\""), std::string::npos);
}

}  // namespace
}  // namespace zvk::testing
