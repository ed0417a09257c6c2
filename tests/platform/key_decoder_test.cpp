#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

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

// What every terminal sends alike (tmux, xterm, VTE, Konsole; most also the
// Linux console).
TEST(KeyDecoder, KeysAllTerminalsSendAlike) {
  ExpectEach({
      {"F1", "\x1bOP", Key::F1},
      {"F2", "\x1bOQ", Key::F2},
      {"F3", "\x1bOR", Key::F3},
      {"F4", "\x1bOS", Key::F4},
      {"F5", "\x1b[15~", Key::F5},
      {"F6", "\x1b[17~", Key::F6},
      {"F7", "\x1b[18~", Key::F7},
      {"F8", "\x1b[19~", Key::F8},
      {"F9", "\x1b[20~", Key::F9},
      {"F10", "\x1b[21~", Key::F10},
      {"F11", "\x1b[23~", Key::F11},
      {"F12", "\x1b[24~", Key::F12},
      {"Shift+F1", "\x1b[1;2P", Key::ShiftF1},
      {"Shift+F2", "\x1b[1;2Q", Key::ShiftF2},
      {"Shift+F3", "\x1b[1;2R", Key::ShiftF3},
      {"Shift+F4", "\x1b[1;2S", Key::ShiftF4},
      {"Shift+F5", "\x1b[15;2~", Key::ShiftF5},
      {"Shift+F6", "\x1b[17;2~", Key::ShiftF6},
      {"Shift+F7", "\x1b[18;2~", Key::ShiftF7},
      {"Shift+F8", "\x1b[19;2~", Key::ShiftF8},
      {"Shift+F9", "\x1b[20;2~", Key::ShiftF9},
      {"Shift+F10", "\x1b[21;2~", Key::ShiftF10},
      {"Ctrl+F1", "\x1b[1;5P", Key::CtrlF1},
      {"Ctrl+F2", "\x1b[1;5Q", Key::CtrlF2},
      {"Ctrl+F9", "\x1b[20;5~", Key::CtrlF9},
      {"Ctrl+F10", "\x1b[21;5~", Key::CtrlF10},
      {"Alt+F1", "\x1b[1;3P", Key::AltF1},
      {"Alt+F2", "\x1b[1;3Q", Key::AltF2},
      {"Alt+F9", "\x1b[20;3~", Key::AltF9},
      {"Alt+F10", "\x1b[21;3~", Key::AltF10},
      {"Home (tmux)", "\x1b[1~", Key::Home},
      {"End (tmux)", "\x1b[4~", Key::End},
      {"Home (xterm)", "\x1b[H", Key::Home},
      {"End (xterm)", "\x1b[F", Key::End},
      {"Home (application mode)", "\x1bOH", Key::Home},
      {"End (application mode)", "\x1bOF", Key::End},
      {"PgUp", "\x1b[5~", Key::PgUp},
      {"PgDn", "\x1b[6~", Key::PgDn},
      {"Ins", "\x1b[2~", Key::Ins},
      {"Del", "\x1b[3~", Key::Del},
      {"Up", "\x1b[A", Key::Up},
      {"Down", "\x1b[B", Key::Down},
      {"Right", "\x1b[C", Key::Right},
      {"Left", "\x1b[D", Key::Left},
      {"Up (application mode)", "\x1bOA", Key::Up},
      {"Ctrl+PgUp", "\x1b[5;5~", Key::CtrlPgUp},
      {"Ctrl+PgDn", "\x1b[6;5~", Key::CtrlPgDn},
      {"Ctrl+Home", "\x1b[1;5H", Key::CtrlHome},
      {"Ctrl+End", "\x1b[1;5F", Key::CtrlEnd},
      {"Ctrl+Left", "\x1b[1;5D", Key::CtrlLeft},
      {"Ctrl+Right", "\x1b[1;5C", Key::CtrlRight},
      {"Alt+Ins", "\x1b[2;3~", Key::AltIns},
      {"Ctrl+Ins", "\x1b[2;5~", Key::CtrlIns},
      {"Shift+Ins is Ins", "\x1b[2;2~", Key::Ins},
      {"Shift+Tab", "\x1b[Z", Key::ShiftTab},
      {"Tab", "\t", Key::Tab},
      {"Enter", "\r", Key::Enter},
      {"Ctrl+J is Ctrl+Enter", "\n", Key::CtrlEnter},
      {"Backspace (127)", "\x7f", Key::Backspace},
      {"Backspace (8, Ctrl+H, Ctrl+Backspace)", "\x08", Key::Backspace},
      {"Ctrl+C", "\x03", Key::CtrlC},
      {"Ctrl+S", "\x13", Key::CtrlS},
      {"Ctrl+D", "\x04", Key::CtrlD},
      {"Ctrl+T", "\x14", Key::CtrlT},
      {"Ctrl+U", "\x15", Key::CtrlU},
      {"Ctrl+W", "\x17", Key::CtrlW},
      {"Ctrl+Y", "\x19", Key::CtrlY},
      {"Ctrl+Q", "\x11", Key::Char(17)},
      {"Ctrl+Z", "\x1a", Key::Char(26)},
      {"Ctrl+\\", "\x1c", Key::Char(28)},
      {"Ctrl+Space", std::string(1, '\0'), Key::Space},
      {"Space", " ", Key::Space},
      {"Esc", "\x1b", Key::Esc},
      {"Shift+Enter (Konsole keypad)", "\x1bOM", Key::Enter},
  });
}

TEST(KeyDecoder, AltAsEscPrefixGivesTheAltScanCodes) {
  ExpectEach({
      {"Alt+Q", "\x1bq", Key::AltQ},         {"Alt+W", "\x1bw", Key::AltW},
      {"Alt+E", "\x1b" "e", Key::AltE},      {"Alt+R", "\x1br", Key::AltR},
      {"Alt+T", "\x1bt", Key::AltT},         {"Alt+Y", "\x1by", Key::AltY},
      {"Alt+U", "\x1bu", Key::AltU},         {"Alt+I", "\x1bi", Key::AltI},
      {"Alt+A", "\x1b" "a", Key::AltA},      {"Alt+S", "\x1bs", Key::AltS},
      {"Alt+D", "\x1b" "d", Key::AltD},      {"Alt+F", "\x1b" "f", Key::AltF},
      {"Alt+H", "\x1bh", Key::AltH},         {"Alt+J", "\x1bj", Key::AltJ},
      {"Alt+K", "\x1bk", Key::AltK},         {"Alt+L", "\x1bl", Key::AltL},
      {"Alt+Z", "\x1bz", Key::AltZ},         {"Alt+X", "\x1bx", Key::AltX},
      {"Alt+C", "\x1b" "c", Key::AltC},      {"Alt+V", "\x1bv", Key::AltV},
      {"Alt+B", "\x1b" "b", Key::AltB},      {"Alt+N", "\x1bn", Key::AltN},
      {"Alt+M", "\x1bm", Key::AltM},         {"Alt+P", "\x1bp", Key::AltP},
      {"Alt+Shift+A", "\x1b" "A", Key::AltA}, {"Alt+0", "\x1b" "0", Key::Alt0},
      {"Alt+1", "\x1b" "1", Key::Alt1},      {"Alt+9", "\x1b" "9", Key::Alt9},
      {"Alt+Enter", "\x1b\r", Key::Extended(28)},
      {"Alt+Backspace", "\x1b\x7f", Key::Extended(14)},
      {"Alt+Esc", "\x1b\x1b", Key::Extended(1)},
      {"Alt+O alone is not SS3", "\x1bO", Key::AltO},
      {"Alt+ж is Alt+; (Russian layout)", "\x1b\xd0\xb6", Key::Extended(39)},
      {"Alt+Ч is Alt+X (Russian layout)", "\x1b\xd0\xa7", Key::AltX},
      {"Alt+Up (rxvt)", "\x1b\x1b[A", Key::AltUp},
  });
}

TEST(KeyDecoder, LatinOneCharactersAreNoAltCommands) {
  // What xterm would send for Alt+D and Alt+X if it were not asked for ESC
  // prefixes, and what a German keyboard sends for ä and ø.
  EXPECT_EQ(Decode("\xc3\xa4\xc3\xb8"), std::vector<Key>{});
  EXPECT_EQ(Decode("\xc2\xb0"), std::vector<Key>{Key::Char(0xF8)}) << "° is in code page 866";
}

TEST(KeyDecoder, CtrlEnterAndModifiedKeysOfXtermAndTmux) {
  ExpectEach({
      {"xterm >4;1m Ctrl+Enter", "\x1b[27;5;13~", Key::CtrlEnter},
      {"xterm >4;1m Shift+Enter", "\x1b[27;2;13~", Key::Enter},
      {"xterm >4;1m Ctrl+Tab", "\x1b[27;5;9~", Key::Extended(148)},
      {"tmux extended Ctrl+Enter", "\x1b[13;5u", Key::CtrlEnter},
      {"tmux extended Shift+Enter", "\x1b[13;2u", Key::Enter},
      {"tmux extended Ctrl+Backspace", "\x1b[127;5u", Key::Backspace},
      {"tmux extended Ctrl+Tab", "\x1b[9;5u", Key::Extended(148)},
      {"CSI u Alt+x", "\x1b[120;3u", Key::AltX},
      {"CSI u with sub-parameters", "\x1b[120:88;3u", Key::AltX},
  });
}

TEST(KeyDecoder, KonsolePutsTheModifierIntoSs3) {
  ExpectEach({
      {"Shift+F3", "\x1bO2R", Key::ShiftF3},
      {"Shift+F4", "\x1bO2S", Key::ShiftF4},
      {"Ctrl+F1", "\x1bO5P", Key::CtrlF1},
      {"Ctrl+F2", "\x1bO5Q", Key::CtrlF2},
      {"Alt+F1", "\x1bO3P", Key::AltF1},
      {"Alt+F2", "\x1bO3Q", Key::AltF2},
  });
}

TEST(KeyDecoder, LinuxConsoleKeys) {
  ExpectEach({
      {"F1", "\x1b[[A", Key::F1},
      {"F2", "\x1b[[B", Key::F2},
      {"F3", "\x1b[[C", Key::F3},
      {"F4", "\x1b[[D", Key::F4},
      {"F5", "\x1b[[E", Key::F5},
      {"Shift+F1", "\x1b[25~", Key::ShiftF1},
      {"Shift+F2", "\x1b[26~", Key::ShiftF2},
      {"Shift+F3", "\x1b[28~", Key::ShiftF3},
      {"Shift+F4", "\x1b[29~", Key::ShiftF4},
      {"Shift+F5", "\x1b[31~", Key::ShiftF5},
      {"Shift+F6", "\x1b[32~", Key::ShiftF6},
      {"Shift+F7", "\x1b[33~", Key::ShiftF7},
      {"Shift+F8", "\x1b[34~", Key::ShiftF8},
      {"Shift+Tab", "\x1b\t", Key::ShiftTab},
  });
}

TEST(KeyDecoder, CharactersAndCyrillicInCodePage866) {
  ExpectEach({
      {"+", "+", Key::Char('+')},   {"-", "-", Key::Char('-')},   {"=", "=", Key::Char('=')},
      {"_", "_", Key::Char('_')},   {"\\", "\\", Key::Char('\\')}, {"|", "|", Key::Char('|')},
      {"`", "`", Key::Char('`')},   {"~", "~", Key::Char('~')},   {"\"", "\"", Key::Char('"')},
      {"'", "'", Key::Char('\'')},  {"*", "*", Key::Char('*')},   {"/", "/", Key::Char('/')},
      {"?", "?", Key::Char('?')},   {"@", "@", Key::Char('@')},   {";", ";", Key::Char(';')},
      {"lower case stays", "q", Key::Char('q')},
      {"Ж", "\xd0\x96", Key::Char(0x86)},
      {"ж", "\xd0\xb6", Key::Char(0xA6)},
      {"я", "\xd1\x8f", Key::Char(0xEF)},
      {"Ё", "\xd0\x81", Key::Char(0xF0)},
      {"ё", "\xd1\x91", Key::Char(0xF1)},
      {"keypad 5 (application mode)", "\x1bOu", Key::Char('5')},
  });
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
