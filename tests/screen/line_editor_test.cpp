/*
 * Checks how keys edit a line of text and move through a list. The editing rules are tried on a
 * bare text and cursor through ApplyLineKey, then EditLine and ChooseFromList run whole on a
 * TextScreen with keys from a script. Those two loop until their callback returns true, which here
 * happens on Enter, so a script has to contain it. Cursor positions count from 1 and may stand one
 * past the last character.
 */
#include "screen/line_editor.h"

#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "screen/helpers.h"

namespace zvk::screen {
namespace {

// Refuses control codes such as 7 and lets bytes above 127 through.
bool AnyCharacter(std::uint8_t ch, std::size_t) { return ch >= 32; }
bool Digit(std::uint8_t ch, std::size_t) { return ch >= '0' && ch <= '9'; }

// Sets just the length and the filter. The cases built on it rely on the defaults: typing inserts,
// Backspace deletes and Esc empties the text.
LineRules Inserting(std::size_t max_length) {
  LineRules rules;
  rules.max_length = max_length;
  rules.accepts = AnyCharacter;
  return rules;
}

// A date entry: digits typed over a fixed text, the hyphens skipped.
LineRules DateRules() {
  LineRules rules;
  rules.max_length = 10;
  rules.overwrite = true;
  rules.backspace_deletes = false;
  rules.accepts = Digit;
  // Positions count from 1, so 5 and 8 are the hyphens of "2003-04-26".
  rules.skipped = [](std::size_t p) { return p == 5 || p == 8; };
  return rules;
}

// A sent number: digits anywhere, the minus sign only at position 4.
LineRules SentNumberRules() {
  LineRules rules;
  rules.max_length = 8;
  rules.overwrite = true;
  rules.accepts = [](std::uint8_t ch, std::size_t p) {
    return (ch >= '0' && ch <= '9') || (ch == '-' && p == 4);
  };
  return rules;
}

// The cast to an unsigned byte comes first because char may be signed, and a character above 127
// would turn negative.
std::vector<Key> Keys(std::string_view typed) {
  std::vector<Key> keys;
  for (char c : typed) keys.push_back(Key::Char(static_cast<std::uint8_t>(c)));
  return keys;
}

// Lets a case join typed text and named keys in one expression.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LineEditor, KeysChangeTextAndCursorByTheRules) {
  struct Case {
    const char* name;
    LineRules rules;
    std::string text;
    std::size_t cursor;
    std::vector<Key> keys;
    std::string want_text;
    std::size_t want_cursor;
  };
  // With the limit at 3, X goes into "AB" at position 2 and moves the cursor to 3, where Y is
  // refused.
  LineRules limited = Inserting(8);
  limited.cursor_limit = 3;
  // Without this flag a full text takes the character and drops its last one: X before "ABC" gives
  // "XAB".
  LineRules refusing = Inserting(3);
  refusing.refuse_when_full = true;
  LineRules keeping_on_esc = Inserting(8);
  keeping_on_esc.esc_clears = false;
  // In the hyphen case 1 and 2 go to positions 3 and 4, the cursor steps over 5, and 3 and 4 go to
  // positions 6 and 7, leaving it at 9. The result "2012-34-26" shows that the rules look at
  // characters, not at whether the date exists.
  const Case cases[] = {
      {"insert before the cursor", Inserting(8), "AC", 2, Keys("B"), "ABC", 3},
      {"a full text drops its last character", Inserting(3), "ABC", 1, Keys("X"), "XAB", 2},
      {"typing at the end of a full text", Inserting(3), "ABC", 4, Keys("X"), "ABC", 4},
      {"a full text refuses", refusing, "ABC", 1, Keys("X"), "ABC", 1},
      {"nothing goes in from the cursor limit on", limited, "AB", 2, Keys("XY"), "AXB", 3},
      {"unaccepted characters", Inserting(8), "A", 2, {Key::Char(7), Key::Tab}, "A", 2},
      {"Backspace deletes before the cursor", Inserting(8), "ABC", 3, {Key::Backspace}, "AC", 2},
      {"Backspace at the start", Inserting(8), "ABC", 1, {Key::Backspace}, "ABC", 1},
      {"Del at the cursor", Inserting(8), "ABC", 2, {Key::Del}, "AC", 2},
      {"Del after the end", Inserting(8), "ABC", 4, {Key::Del}, "ABC", 4},
      {"Left stops at 1, Right after the end",
       Inserting(8), "AB", 2, {Key::Left, Key::Left, Key::End, Key::Right}, "AB", 3},
      {"Home and End", Inserting(8), "ABC", 2, {Key::End, Key::Char('D'), Key::Home}, "ABCD", 1},
      {"Esc empties", Inserting(8), "ABC", 2, {Key::Esc}, "", 1},
      {"Esc kept for the caller", keeping_on_esc, "ABC", 2, {Key::Esc}, "ABC", 2},
      {"overwrite, then append", SentNumberRules(), "12", 2, Keys("345"), "1345", 5},
      {"a character at its own position only", SentNumberRules(), "123", 1,
       Keys("-") + std::vector<Key>{Key::End} + Keys("-"), "123-", 5},
      {"overwrite at the maximum", SentNumberRules(), "12345678", 9, Keys("9"), "12345678", 9},
      {"digits step over the hyphens", DateRules(), "2003-04-26", 3, Keys("1234"), "2012-34-26", 9},
      {"after the last digit nothing goes in", DateRules(), "2003-04-26", 9, Keys("999"),
       "2003-04-99", 11},
      {"Left steps back over a hyphen", DateRules(), "2003-04-26", 6, {Key::Left}, "2003-04-26", 4},
      {"Backspace only moves", DateRules(), "2003-04-26", 9, {Key::Backspace}, "2003-04-26", 7},
  };
  for (const Case& c : cases) {
    // Working copies, since ApplyLineKey changes the text and cursor it is given and the next key
    // continues from there.
    std::string text = c.text;
    std::size_t cursor = c.cursor;
    for (Key key : c.keys) ApplyLineKey(c.rules, key, text, cursor);
    EXPECT_EQ(text, c.want_text) << c.name;
    EXPECT_EQ(cursor, c.want_cursor) << c.name;
  }
}

// A false result tells the caller that the key was not used. The final "ABC" also shows that the
// four refused keys left the text and cursor alone.
TEST(LineEditor, OtherKeysAreLeftToTheCaller) {
  std::string text = "AB";
  std::size_t cursor = 3;
  for (Key key : {Key::Enter, Key::Up, Key::AltX, Key::F1})
    EXPECT_FALSE(ApplyLineKey(Inserting(8), key, text, cursor));
  EXPECT_TRUE(ApplyLineKey(Inserting(8), Key::Char('C'), text, cursor));
  EXPECT_EQ(text, "ABC");
}

// Hands out a fixed list of keys, one per call. The source it returns captures this, so the object
// must outlive the loop that reads from it. The script must hold the key that ends that loop, as
// taking the front of an empty deque is undefined.
class ScriptedKeys {
 public:
  explicit ScriptedKeys(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}
  KeySource Source() {
    return [this] {
      Key key = keys_.front();
      keys_.pop_front();
      return key;
    };
  }

 private:
  std::deque<Key> keys_;
};

TEST(LineEditor, EditLineUpcasesDrawsAfterTheLeadAndEndsWhenTheCallerSays) {
  TextScreen s;
  ScriptedKeys keys(Keys("ab") + std::vector<Key>{Key::Left, Key::Enter});
  LineRules rules = Inserting(8);
  rules.upcase = true;
  // Row 3, columns 10 to 15, with one blank as the lead before the text.
  const LineField field{3, 10, 15, LightGrey, Black, 1};
  std::string text;
  std::size_t cursor = 1;
  std::vector<Key> seen;
  EditLine(s, keys.Source(), field, rules, text, cursor, [&](Key key) {
    seen.push_back(key);
    return key == Key::Enter;
  });
  EXPECT_EQ(text, "AB");
  EXPECT_EQ(cursor, 2u);
  // The callback gets the key already upcased.
  EXPECT_EQ(seen.front(), Key::Char('A'));
  EXPECT_EQ(s.RowText(3, 10, 15), " AB   ");
  // At takes the column first, while RowText takes the row first.
  EXPECT_EQ(s.At(10, 3).attr, LightGrey << 4 | Black);
  // Left moved the cursor from 3 to 2; column 10, one lead blank and one character before it make
  // 12.
  EXPECT_EQ(s.CursorColumn(), 12);
}

TEST(LineEditor, ALongTextNeverReachesTheFieldsLastColumn) {
  TextScreen s;
  // The field ends at column 4, yet the text stops at 3 and the last column stays blank, even with
  // the cursor after the end of the text.
  DrawLine(s, {1, 1, 4, Blue, White, 0}, "ABCDEF", 7);
  EXPECT_EQ(s.RowText(1, 1, 5), "ABC  ");
  // The window is left set to the field.
  EXPECT_EQ(s.Window(), (Rect{1, 1, 4, 1}));
}

TEST(ListChooser, MovesWrapsJumpsAndHandsOnOtherKeys) {
  struct Case {
    const char* name;
    bool ctrl_jumps;
    int start;
    std::vector<Key> keys;
    int want;
  };
  const Case cases[] = {
      {"Up from the first wraps", false, 1, {Key::Up}, 3},
      {"Down from the last wraps", false, 3, {Key::Down}, 1},
      {"End, then PgUp", false, 2, {Key::End, Key::PgUp}, 1},
      {"Ctrl keys jump when asked", true, 1, {Key::CtrlPgDn}, 3},
      {"Ctrl keys are the caller's otherwise", false, 2, {Key::CtrlPgDn}, 2},
      {"an index outside the list starts at 1", false, 9, {}, 1},
  };
  const std::vector<std::string> items{"ONE", "TWO", "THREE"};
  for (const Case& c : cases) {
    // The list starts at row 5 and spans columns 20 to 30. The first colour pair belongs to the
    // current bar, the second to the other rows.
    const ListLook look{5, 20, 30, LightGrey, Black, Blue, LightGrey, false, c.ctrl_jumps};
    TextScreen s;
    std::vector<Key> script = c.keys;
    // Enter ends the chooser, so the case with no keys of its own finishes too.
    script.push_back(Key::Enter);
    ScriptedKeys keys(script);
    int index = c.start;
    std::vector<Key> handed;
    ChooseFromList(s, keys.Source(), look, items, index, [&](Key key) {
      handed.push_back(key);
      return key == Key::Enter;
    });
    EXPECT_EQ(index, c.want) << c.name;
    EXPECT_EQ(handed.back(), Key::Enter) << c.name;
    for (int row = 5; row <= 7; ++row) {
      // Item 1 is on row 5, hence row - 4. Column 30 is the last of the list, so the bar is
      // checked at its full width.
      std::uint8_t background = row - 4 == c.want ? LightGrey : Blue;
      EXPECT_EQ(s.At(30, row).Background(), background) << c.name << " row " << row;
    }
  }
}

TEST(ListChooser, TheCurrentBarCanEndAfterItsText) {
  TextScreen s;
  ScriptedKeys keys({Key::Enter});
  const std::vector<std::string> items{"AB", "ABCDEF"};
  int index = 1;
  // The final true shortens the current bar. It starts at column 2 with a blank, "AB" takes 3 and
  // 4, and column 5 closes it.
  ChooseFromList(s, keys.Source(), {1, 2, 12, Blue, White, Black, LightGrey, true}, items, index,
                 [](Key key) { return key == Key::Enter; });
  EXPECT_EQ(s.At(5, 1).Background(), Blue);   // blank, "AB" and one more column
  EXPECT_EQ(s.At(6, 1).Background(), Black);
  // The second item isn't current and keeps its own background to the last column.
  EXPECT_EQ(s.At(12, 2).Background(), Black);
  EXPECT_EQ(s.At(1, 1).attr, Black << 4 | Black);  // where the cursor waits
}

}  // namespace
}  // namespace zvk::screen
