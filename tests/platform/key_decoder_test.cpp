#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zvk {
// Readable failures: "ch 0 scan 45".
inline void PrintTo(const Key& k, std::ostream* os) { *os << "ch " << int(k.ch) << " scan " << int(k.scan); }
}  // namespace zvk

namespace zvk::platform::term {
namespace {

using std::chrono::milliseconds;

const MonoTime t0{std::chrono::seconds(100)};

// All keys of bytes that arrived together, read long after.
std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes, t0);
  std::vector<Key> keys;
  while (auto k = d.Next(t0 + std::chrono::seconds(1))) keys.push_back(*k);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  Key key;
};

void ExpectEach(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), std::vector<Key>{c.key}) << c.what;
}

// The keys of terminal-keys.tsv by the names of its first column; a name's
// note in brackets ("Cyrillic Ж (-l)") tells how it was typed and is left off.
const std::map<std::string, Key>& KeysByName() {
  static const std::map<std::string, Key> keys{
      {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F4", Key::F4}, {"F5", Key::F5},
      {"F6", Key::F6}, {"F7", Key::F7}, {"F8", Key::F8}, {"F9", Key::F9}, {"F10", Key::F10},
      {"F11", Key::F11}, {"F12", Key::F12},
      {"Shift+F1", Key::ShiftF1}, {"Shift+F2", Key::ShiftF2}, {"Shift+F3", Key::ShiftF3},
      {"Shift+F4", Key::ShiftF4}, {"Shift+F5", Key::ShiftF5}, {"Shift+F6", Key::ShiftF6},
      {"Shift+F7", Key::ShiftF7}, {"Shift+F8", Key::ShiftF8}, {"Shift+F9", Key::ShiftF9},
      {"Shift+F10", Key::ShiftF10},
      {"Ctrl+F1", Key::CtrlF1}, {"Ctrl+F2", Key::CtrlF2}, {"Ctrl+F9", Key::CtrlF9},
      {"Ctrl+F10", Key::CtrlF10},
      {"Alt+F1", Key::AltF1}, {"Alt+F2", Key::AltF2}, {"Alt+F9", Key::AltF9},
      {"Alt+F10", Key::AltF10},
      {"Alt+A", Key::AltA}, {"Alt+B", Key::AltB}, {"Alt+C", Key::AltC}, {"Alt+D", Key::AltD},
      {"Alt+E", Key::AltE}, {"Alt+F", Key::AltF}, {"Alt+G", Key::AltG}, {"Alt+H", Key::AltH},
      {"Alt+I", Key::AltI}, {"Alt+J", Key::AltJ}, {"Alt+K", Key::AltK}, {"Alt+L", Key::AltL},
      {"Alt+M", Key::AltM}, {"Alt+N", Key::AltN}, {"Alt+O", Key::AltO}, {"Alt+P", Key::AltP},
      {"Alt+Q", Key::AltQ}, {"Alt+R", Key::AltR}, {"Alt+S", Key::AltS}, {"Alt+T", Key::AltT},
      {"Alt+U", Key::AltU}, {"Alt+V", Key::AltV}, {"Alt+W", Key::AltW}, {"Alt+X", Key::AltX},
      {"Alt+Y", Key::AltY}, {"Alt+Z", Key::AltZ}, {"Alt+Shift+A", Key::AltA},
      {"Alt+0", Key::Alt0}, {"Alt+1", Key::Alt1}, {"Alt+9", Key::Alt9},
      {"Alt+Enter", Key::Extended(28)}, {"Alt+Esc", Key::Extended(1)},
      {"Alt+Backspace", Key::Extended(14)}, {"Alt+ж", Key::Extended(39)},  // Alt+; on the PC
      {"Alt+Ins", Key::AltIns},
      {"Home", Key::Home}, {"End", Key::End}, {"PgUp", Key::PgUp}, {"PgDn", Key::PgDn},
      {"Ins", Key::Ins}, {"Del", Key::Del}, {"Up", Key::Up}, {"Down", Key::Down},
      {"Left", Key::Left}, {"Right", Key::Right},
      {"Ctrl+PgUp", Key::CtrlPgUp}, {"Ctrl+PgDn", Key::CtrlPgDn}, {"Ctrl+Home", Key::CtrlHome},
      {"Ctrl+End", Key::CtrlEnd}, {"Ctrl+Left", Key::CtrlLeft}, {"Ctrl+Right", Key::CtrlRight},
      {"Ctrl+Ins", Key::CtrlIns}, {"Shift+Ins", Key::Ins},
      {"Tab", Key::Tab}, {"Shift+Tab", Key::ShiftTab}, {"Ctrl+Tab", Key::Extended(148)},
      {"Enter", Key::Enter}, {"KP Enter", Key::Enter}, {"Shift+Enter", Key::Enter},
      {"Ctrl+M", Key::Enter}, {"Ctrl+Enter", Key::CtrlEnter}, {"Ctrl+J", Key::CtrlEnter},
      {"Esc", Key::Esc}, {"Space", Key::Space}, {"Ctrl+Space", Key::Space},
      {"Backspace", Key::Backspace}, {"Ctrl+Backspace", Key::Backspace}, {"Ctrl+H", Key::Backspace},
      {"Ctrl+C", Key::CtrlC}, {"Ctrl+D", Key::CtrlD}, {"Ctrl+S", Key::CtrlS}, {"Ctrl+T", Key::CtrlT},
      {"Ctrl+U", Key::CtrlU}, {"Ctrl+W", Key::CtrlW}, {"Ctrl+Y", Key::CtrlY},
      {"Ctrl+O", Key::Char(15)}, {"Ctrl+Q", Key::Char(17)}, {"Ctrl+V", Key::Char(22)},
      {"Ctrl+Z", Key::Char(26)}, {"Ctrl+\\", Key::Char(28)},
      {"Cyrillic Ж", Key::Char(0x86)}, {"Cyrillic ж", Key::Char(0xA6)},
      {"Cyrillic Ё", Key::Char(0xF0)}, {"Cyrillic ё", Key::Char(0xF1)},
  };
  return keys;
}

// Bytes a terminal sends for a key that it cannot tell from another key, or
// that are no key of ours, and what they decode to instead.
const std::map<std::string, std::vector<Key>>& SentAsSomethingElse() {
  static const std::map<std::string, std::vector<Key>> sent = [] {
    std::map<std::string, std::vector<Key>> m{
        {"0d", {Key::Enter}},  // Ctrl+Enter without modified keys
        {"09", {Key::Tab}},    // Ctrl+Tab likewise
        // xterm not asked for ESC prefixes sends Alt as an 8-bit character:
        // a plain ж, and ° for Alt+0, which code page 866 has.
        {"d0 b6", {Key::Char(0xA6)}},
        {"c2 b0", {Key::Char(0xF8)}},
        // tmux without extended keys types the name of a key it cannot send.
        {"53 2d 45 6e 74 65 72",
         {Key::Char('S'), Key::Char('-'), Key::Char('E'), Key::Char('n'), Key::Char('t'),
          Key::Char('e'), Key::Char('r')}},
    };
    // The other 8-bit Alt characters are outside code page 866: no key.
    for (const char* latin : {"c2 b1", "c2 b9", "c3 a1", "c3 a2", "c3 a3", "c3 a4", "c3 a5",
                              "c3 b1", "c3 b7", "c3 b8", "c3 b9", "c3 ba"})
      m[latin] = {};
    return m;
  }();
  return sent;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// The hex bytes of a cell ("1b 5b 35 7e (as unmodified)") and its note in brackets.
struct MeasuredCell {
  std::string hex;
  std::string bytes;
  std::string note;
};

MeasuredCell ParseCell(const std::string& cell) {
  MeasuredCell parsed;
  std::istringstream in(cell);
  std::string token;
  while (in >> token) {
    if (token == "-") return {};  // nothing arrives
    if (token.front() == '(') {
      std::getline(in, parsed.note);
      parsed.note = token + parsed.note;
      break;
    }
    if (!parsed.hex.empty()) parsed.hex += ' ';
    parsed.hex += token;
    parsed.bytes.push_back(static_cast<char>(std::stoi(token, nullptr, 16)));
  }
  return parsed;
}

std::string KeyName(const std::string& label) {
  const std::size_t note = label.find(" (");
  return note == std::string::npos ? label : label.substr(0, note);
}

// The key a measured row names; "char X" is the character X.
std::optional<Key> NamedKey(const std::string& name) {
  if (name.rfind("char ", 0) == 0 && name.size() == 6) return Key::Char(static_cast<std::uint8_t>(name[5]));
  auto found = KeysByName().find(name);
  if (found == KeysByName().end()) return std::nullopt;
  return found->second;
}

// Every key as each terminal sends it, measured by typing it (the Linux
// console from its keymap): "-" is a key the terminal keeps for itself, a
// blank one not tried.
TEST(KeyDecoder, EveryMeasuredKeyOfEveryTerminal) {
  std::ifstream file(std::filesystem::path(ZVK_SOURCE_DIR) / "tests/data/terminal-keys.tsv");
  ASSERT_TRUE(file) << "tests/data/terminal-keys.tsv";
  std::vector<std::string> terminals;
  int decoded = 0;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = SplitTabs(line);
    if (terminals.empty()) {
      terminals = fields;
      continue;
    }
    const std::string name = KeyName(fields[0]);
    for (std::size_t column = 1; column < fields.size(); ++column) {
      const MeasuredCell cell = ParseCell(fields[column]);
      if (cell.hex.empty()) continue;  // not tried, or nothing arrived
      const std::string where = fields[0] + " in " + terminals[column] + ": " + cell.hex;
      std::vector<Key> want;
      if (cell.note == "(as unmodified)") {
        auto unmodified = NamedKey(name.substr(name.find('+') + 1));
        ASSERT_TRUE(unmodified) << where;
        want = {*unmodified};
      } else if (auto other = SentAsSomethingElse().find(cell.hex); other != SentAsSomethingElse().end()) {
        want = other->second;
      } else {
        auto named = NamedKey(name);
        ASSERT_TRUE(named) << "no key is named " << name;
        want = {*named};
      }
      EXPECT_EQ(Decode(cell.bytes), want) << where;
      ++decoded;
    }
  }
  EXPECT_GT(decoded, 500) << "the file holds more than 500 measured keys";
}

// Keys beyond the measured file: the application cursor mode, rxvt's Alt
// with a cursor key, sequences no measured terminal sent for these keys.
TEST(KeyDecoder, KeysBeyondTheMeasuredOnes) {
  ExpectEach({
      {"Home (application mode)", "\x1bOH", Key::Home},
      {"End (application mode)", "\x1bOF", Key::End},
      {"Up (application mode)", "\x1bOA", Key::Up},
      {"keypad 5 (application mode)", "\x1bOu", Key::Char('5')},
      {"Alt+O alone is not SS3", "\x1bO", Key::AltO},
      {"Alt+Ч is Alt+X (Russian layout)", "\x1b\xd0\xa7", Key::AltX},
      {"Alt+Up (rxvt)", "\x1b\x1b[A", Key::AltUp},
      {"CSI u Alt+x", "\x1b[120;3u", Key::AltX},
      {"CSI u with sub-parameters", "\x1b[120:88;3u", Key::AltX},
      {"lower case stays", "q", Key::Char('q')},
      {"я", "\xd1\x8f", Key::Char(0xEF)},
  });
}

TEST(KeyDecoder, LatinOneCharactersAreNoAltCommands) {
  // What xterm would send for Alt+D and Alt+X if it were not asked for ESC
  // prefixes, and what a German keyboard sends for ä and ø.
  EXPECT_EQ(Decode("\xc3\xa4\xc3\xb8"), std::vector<Key>{});
  EXPECT_EQ(Decode("\xc2\xb0"), std::vector<Key>{Key::Char(0xF8)}) << "° is in code page 866";
}

TEST(KeyDecoder, GarbageIsSkippedAndWhatFollowsStillDecodes) {
  struct Garbage {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown CSI final", "\x1b[99y"},
      {"unknown tilde code", "\x1b[99~"},
      {"private CSI (a terminal's reply)", "\x1b[?1;2c"},
      {"SGR mouse report", "\x1b[<0;10;20M"},
      {"CSI with intermediate", "\x1b[1 q"},
      {"a character outside code page 866", "\xe2\x82\xac"},
      {"the glyph of a control byte", "\xe2\x98\xba"},
      {"a stray continuation byte", "\x80"},
      {"a broken UTF-8 sequence", "\xd0"},
      {"an overlong lead byte", "\xc0\xaf"},
      {"a huge parameter", "\x1b[99999999999999999999~"},
      {"a sequence longer than any key", "\x1b[" + std::string(70, ';') + "~"},
      {"an SS3 with a huge modifier", "\x1bO99P"},
      {"an SS3 modifier past the range of int", "\x1bO" + std::string(12, '9') + "P"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes + "a\x1b[A"), (std::vector<Key>{Key::Char('a'), Key::Up})) << c.what;
}

TEST(KeyDecoder, SeveralKeysInOneRead) {
  EXPECT_EQ(Decode("Q2\x1bOP\r\x1bx"), (std::vector<Key>{Key::Char('Q'), Key::Char('2'), Key::F1, Key::Enter, Key::AltX}));
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
  const std::string bytes = "\x1b[15;2~";
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    KeyDecoder d;
    d.Feed(bytes.substr(0, split), t0);
    EXPECT_EQ(d.Next(t0 + milliseconds(2)), std::nullopt) << split;
    d.Feed(bytes.substr(split), t0 + milliseconds(3));
    EXPECT_EQ(d.Next(t0 + milliseconds(4)), Key::ShiftF5) << split;
  }
  KeyDecoder utf8;
  utf8.Feed("\xd0", t0);
  EXPECT_EQ(utf8.Next(t0 + milliseconds(1)), std::nullopt);
  utf8.Feed("\x96", t0 + milliseconds(2));
  EXPECT_EQ(utf8.Next(t0 + milliseconds(2)), Key::Char(0x86));
}

TEST(KeyDecoder, LoneEscWaitsForTheGapThenIsEsc) {
  KeyDecoder d;
  d.Feed("\x1b", t0);
  EXPECT_EQ(d.Next(t0 + milliseconds(10)), std::nullopt);
  EXPECT_EQ(d.Deadline(), t0 + KeyDecoder::kEscapeGap);
  EXPECT_EQ(d.Next(t0 + milliseconds(25)), Key::Esc);
  EXPECT_EQ(d.Next(t0 + milliseconds(26)), std::nullopt);
  EXPECT_EQ(d.Deadline(), std::nullopt);
}

TEST(KeyDecoder, EscThenAKeyTypedLaterAreTwoKeys) {
  // Read only after both arrived: the gap between them still counts.
  KeyDecoder d;
  d.Feed("\x1b", t0);
  d.Feed("x", t0 + milliseconds(200));
  EXPECT_EQ(d.Next(t0 + milliseconds(300)), Key::Esc);
  EXPECT_EQ(d.Next(t0 + milliseconds(300)), Key::Char('x'));

  KeyDecoder arrow;
  arrow.Feed("\x1b[", t0);
  arrow.Feed("A", t0 + milliseconds(200));
  EXPECT_EQ(arrow.Next(t0 + milliseconds(300)), Key::Extended(26));  // Alt+[
  EXPECT_EQ(arrow.Next(t0 + milliseconds(300)), Key::Char('A'));
}

TEST(KeyDecoder, IncompleteSequenceLeftAloneIsDropped) {
  KeyDecoder d;
  d.Feed("\x1b[1;", t0);
  EXPECT_EQ(d.Next(t0 + milliseconds(5)), std::nullopt);
  EXPECT_EQ(d.Next(t0 + milliseconds(30)), std::nullopt);
  d.Feed("z", t0 + milliseconds(40));
  EXPECT_EQ(d.Next(t0 + milliseconds(40)), Key::Char('z'));
}

TEST(KeyDecoder, CtrlFLatchesShiftCtrlOrAltForTheNextKey) {
  struct LatchCase {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"once: Shift+F1", "\x06\x1bOP", {Key::ShiftF1}},
      {"twice: Ctrl+F10", "\x06\x06\x1b[21~", {Key::CtrlF10}},
      {"three times: Alt+F10", "\x06\x06\x06\x1b[21~", {Key::AltF10}},
      {"three times: Alt+1", "\x06\x06\x06" "1", {Key::Alt1}},
      {"twice: Ctrl+PgUp", "\x06\x06\x1b[5~", {Key::CtrlPgUp}},
      {"twice: Ctrl+Enter", "\x06\x06\r", {Key::CtrlEnter}},
      {"once: Shift+Tab", "\x06\t", {Key::ShiftTab}},
      {"once: F11 becomes Shift+F11", "\x06\x1b[23~", {Key::ShiftF11}},
      {"twice: Ctrl+F9 on the Linux console", "\x06\x06\x1b[20~", {Key::CtrlF9}},
      {"three times: Alt+F1 on the Linux console", "\x06\x06\x06\x1b[[A", {Key::AltF1}},
      {"only the next key", "\x06\x1bOPa", {Key::ShiftF1, Key::Char('a')}},
      {"four times: no modifier", "\x06\x06\x06\x06" "a", {Key::Char('a')}},
      {"a cursor key with Shift is the cursor key", "\x06\x1b[Aa", {Key::Up, Key::Char('a')}},
      {"Alt of its own wins over the latched Shift", "\x06\x1bx", {Key::AltX}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;

  KeyDecoder esc;  // Esc takes the latch back and is not a key itself
  esc.Feed("\x06\x1b", t0);
  EXPECT_EQ(esc.Next(t0 + milliseconds(30)), std::nullopt);
  EXPECT_EQ(esc.Latched(), LatchedModifier::None);
  esc.Feed("a", t0 + milliseconds(40));
  EXPECT_EQ(esc.Next(t0 + milliseconds(40)), Key::Char('a'));

  KeyDecoder d;
  d.Feed("\x06\x06", t0);
  EXPECT_EQ(d.Next(t0), std::nullopt);
  EXPECT_EQ(d.Latched(), LatchedModifier::Ctrl);
  EXPECT_TRUE(LatchNotice(LatchedModifier::None).empty());
  for (auto m : {LatchedModifier::Shift, LatchedModifier::Ctrl, LatchedModifier::Alt})
    EXPECT_LE(LatchNotice(m).size(), 35u) << "row 1, columns 15 to 49";
}

}  // namespace
}  // namespace zvk::platform::term
