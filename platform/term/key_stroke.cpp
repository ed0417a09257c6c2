/*
 * Maps a stroke and its modifier bits to one PC key, without keeping state. ToPcKey settles on a
 * single modifier, then sends characters to AltChar or CharKey, answers Tab, Enter, Backspace and
 * Esc itself and looks up the rest in tables. The table rows follow the order of NamedKey, so the
 * two must change together.
 */
#include "platform/term/key_stroke.h"

namespace zvk::platform::term {
namespace {

// Scan codes of Alt with a letter, a to z.
constexpr std::uint8_t kAltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                         49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The Latin key under each lower-case Cyrillic letter of the Russian layout,
// so Alt+X works with either layout active: а to п, then р to я.
constexpr char kRussianLayoutLow[16] = {'f', ',', 'd', 'u', 'l', 't', ';', 'p',
                                        'b', 'q', 'r', 'k', 'v', 'y', 'j', 'g'};
constexpr char kRussianLayoutHigh[16] = {'h', 'c', 'n', 'e', 'a', '[', 'w', 'x',
                                         'i', 'o', ']', 's', 'm', '\'', '.', 'z'};

// Code page 866 splits the lower-case letters, а-п at 0xA0 and р-я at 0xE0, hence two tables and
// two shifts for capitals. Ч is 0x97, becomes 0xE7 and gives x, so Alt+Ч is scan code 45.
std::uint8_t LatinKeyOf(std::uint8_t c) {
  if (c >= 0x80 && c <= 0x8F) c += 0x20;  // А-П to а-п
  if (c >= 0x90 && c <= 0x9F) c += 0x50;  // Р-Я to р-я
  if (c >= 0xA0 && c <= 0xAF) return static_cast<std::uint8_t>(kRussianLayoutLow[c - 0xA0]);
  if (c >= 0xE0 && c <= 0xEF) return static_cast<std::uint8_t>(kRussianLayoutHigh[c - 0xE0]);
  if (c == 0xF0 || c == 0xF1) return '`';
  return c;
}

std::optional<Key> AltChar(std::uint8_t c) {
  c = LatinKeyOf(c);
  if (c >= 'A' && c <= 'Z') c += 32;
  if (c >= 'a' && c <= 'z') return Key::Extended(kAltLetter[c - 'a']);
  // 1 to 9 give 120 to 128; 0 precedes 1 in the character set, so it has its own case.
  if (c >= '1' && c <= '9') return Key::Extended(static_cast<std::uint8_t>(120 + c - '1'));
  switch (c) {
    case '0': return Key::Alt0;
    case '-': return Key::Extended(130);
    case '=': return Key::Extended(131);
    case '[': return Key::Extended(26);
    case ']': return Key::Extended(27);
    case ';': return Key::Extended(39);
    case '\'': return Key::Extended(40);
    case '`': return Key::Extended(41);
    case '\\': return Key::Extended(43);
    case ',': return Key::Extended(51);
    case '.': return Key::Extended(52);
    case '/': return Key::Extended(53);
    default: return std::nullopt;
  }
}

// Ctrl wins over Shift: Ctrl+C gives 3 from either case, and Ctrl with a character not listed here
// returns it unchanged.
Key CharKey(std::uint8_t c, std::uint8_t mods) {
  if (mods & kCtrl) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Key::Char(c & 0x1F);
    if (c == '[' || c == '\\' || c == ']') return Key::Char(c & 0x1F);
    return Key::Char(c);
  }
  if (mods & kShift) return Key::Char(UpCase(c));
  return Key::Char(c);
}

// Function keys: plain, Shift, Ctrl, Alt.
constexpr std::uint8_t kFunctionKeys[12][4] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
};
// Editing and cursor keys, Home to Del: plain (also with Shift), Ctrl, Alt.
constexpr std::uint8_t kCursorKeys[10][3] = {
    {71, 119, 151}, {72, 141, 152}, {73, 132, 153}, {75, 115, 155}, {77, 116, 157},
    {79, 117, 159}, {80, 145, 160}, {81, 118, 161}, {82, 146, 162}, {83, 147, 163},
};

}  // namespace

std::optional<Key> ToPcKey(const Stroke& s) {
  // At most one of the three is true, and Meta counts as Alt. Ctrl+Shift+F1 (mods 5) therefore
  // takes column 2, which is 94.
  const bool alt = s.mods & (kAlt | kMeta);
  const bool ctrl = !alt && (s.mods & kCtrl);
  const bool shift = !alt && !ctrl && (s.mods & kShift);
  const int column = alt ? 3 : ctrl ? 2 : shift ? 1 : 0;
  switch (s.name) {
    case NamedKey::Char:
      // AltChar has no entry for control characters, so they pass through with Alt dropped.
      if (alt) return s.ch < 0x20 ? std::optional<Key>(Key::Char(s.ch)) : AltChar(s.ch);
      return CharKey(s.ch, s.mods);
    case NamedKey::Tab:
      return alt ? Key::Extended(165) : ctrl ? Key::Extended(148) : shift ? Key::ShiftTab : Key::Tab;
    case NamedKey::Enter:
      return alt ? Key::Extended(28) : ctrl ? Key::CtrlEnter : Key::Enter;
    case NamedKey::Backspace:
      return alt ? Key::Extended(14) : Key::Backspace;
    case NamedKey::Esc:
      return alt ? Key::Extended(1) : Key::Esc;
    case NamedKey::Latch:
      return std::nullopt;
    default:
      break;
  }
  // Only F1 to Del get here; a name added after Del needs its own case above, or it would index
  // past the cursor table.
  const int n = static_cast<int>(s.name);
  if (n >= static_cast<int>(NamedKey::F1) && n <= static_cast<int>(NamedKey::F12))
    return Key::Extended(kFunctionKeys[n - static_cast<int>(NamedKey::F1)][column]);
  // Shift has no column here: Shift+Home is 71, like Home.
  const int cursor_column = alt ? 2 : ctrl ? 1 : 0;
  return Key::Extended(kCursorKeys[n - static_cast<int>(NamedKey::Home)][cursor_column]);
}

}  // namespace zvk::platform::term
