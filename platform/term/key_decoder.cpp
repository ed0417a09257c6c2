#include "platform/term/key_decoder.h"

#include <array>

#include "common/code_page.h"
#include "platform/term/key_stroke.h"

namespace zvk::platform::term {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
// A longer sequence is no key: it is dropped up to its final byte.
constexpr std::size_t kLongestSequence = 64;

// What the bytes at the head of the input are.
struct Parsed {
  enum Kind { Complete, Skip, Incomplete } kind = Incomplete;
  std::size_t length = 0;
  Stroke stroke{};
};

Parsed Complete(std::size_t length, NamedKey name, std::uint8_t mods = 0, std::uint8_t ch = 0) {
  return {Parsed::Complete, length, Stroke{name, ch, mods}};
}
Parsed Skip(std::size_t length) { return {Parsed::Skip, length, {}}; }
Parsed Incomplete() { return {}; }

// The modifier bits of a parameter (1 + bits; 0 or absent for none).
std::uint8_t ModsOf(int parameter) {
  return parameter >= 2 && parameter <= 16 ? static_cast<std::uint8_t>(parameter - 1) : 0;
}

std::optional<NamedKey> TildeKey(int code) {
  switch (code) {
    case 1: case 7: return NamedKey::Home;
    case 2: return NamedKey::Ins;
    case 3: return NamedKey::Del;
    case 4: case 8: return NamedKey::End;
    case 5: return NamedKey::PgUp;
    case 6: return NamedKey::PgDn;
    case 11: return NamedKey::F1;
    case 12: return NamedKey::F2;
    case 13: return NamedKey::F3;
    case 14: return NamedKey::F4;
    case 15: return NamedKey::F5;
    case 17: return NamedKey::F6;
    case 18: return NamedKey::F7;
    case 19: return NamedKey::F8;
    case 20: return NamedKey::F9;
    case 21: return NamedKey::F10;
    case 23: return NamedKey::F11;
    case 24: return NamedKey::F12;
    default: return std::nullopt;
  }
}

// The Linux console sends Shift+F1 to Shift+F8 as these codes.
std::optional<NamedKey> LinuxConsoleShiftedKey(int code) {
  switch (code) {
    case 25: return NamedKey::F1;
    case 26: return NamedKey::F2;
    case 28: return NamedKey::F3;
    case 29: return NamedKey::F4;
    case 31: return NamedKey::F5;
    case 32: return NamedKey::F6;
    case 33: return NamedKey::F7;
    case 34: return NamedKey::F8;
    default: return std::nullopt;
  }
}

// Keys by the final byte of CSI and SS3 sequences.
std::optional<NamedKey> LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    case 'M': return NamedKey::Enter;  // keypad Enter in application mode
    default: return std::nullopt;
  }
}

// A key given by its character code (modifyOtherKeys and CSI u).
Parsed CodeKey(std::size_t length, int code, std::uint8_t mods) {
  switch (code) {
    case 9: return Complete(length, NamedKey::Tab, mods);
    case 13: return Complete(length, NamedKey::Enter, mods);
    case 27: return Complete(length, NamedKey::Esc, mods);
    case 8: case 127: return Complete(length, NamedKey::Backspace, mods);
    default: break;
  }
  if (code >= 0x20 && code < 0x7F) return Complete(length, NamedKey::Char, mods, static_cast<std::uint8_t>(code));
  if (auto cp = UnicodeToCp866(static_cast<char32_t>(code)); cp && code >= 0x80)
    return Complete(length, NamedKey::Char, mods, *cp);
  return Skip(length);
}

// p points after "ESC [".
Parsed ParseCsi(const std::uint8_t* p, std::size_t n) {
  if (n == 0) return Incomplete();
  if (p[0] == '[') {  // the Linux console's F1 to F5: ESC [ [ A .. E
    if (n < 2) return Incomplete();
    if (p[1] >= 'A' && p[1] <= 'E')
      return Complete(4, static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + p[1] - 'A'));
    return Skip(p[1] >= 0x40 && p[1] <= 0x7E ? 4 : 3);
  }
  std::array<int, 4> params{};
  std::size_t index = 0;  // of the parameter being read
  bool private_marker = false, intermediate = false, sub_parameter = false;
  std::size_t i = 0;
  for (; i < n; ++i) {
    const std::uint8_t b = p[i];
    if (b >= 0x40 && b <= 0x7E) break;  // the final byte
    if (b >= '<' && b <= '?') {
      private_marker = true;
    } else if (b >= '0' && b <= '9') {
      if (!sub_parameter && index < params.size() && params[index] < 100000)
        params[index] = params[index] * 10 + (b - '0');
    } else if (b == ';') {
      ++index;
      sub_parameter = false;
    } else if (b == ':') {
      sub_parameter = true;  // alternatives of the same key: not needed
    } else if (b >= 0x20 && b <= 0x2F) {
      intermediate = true;
    } else {
      return Skip(2 + i);  // broken sequence: drop it up to the stray byte
    }
  }
  if (i == n) return Incomplete();
  const std::size_t length = 2 + i + 1;
  const std::uint8_t final = p[i];
  if (private_marker || intermediate) return Skip(length);
  const std::uint8_t mods = ModsOf(params[1]);
  if (final == '~') {
    if (params[0] == 27) return CodeKey(length, params[2], ModsOf(params[1]));
    if (auto key = TildeKey(params[0])) return Complete(length, *key, mods);
    if (auto key = LinuxConsoleShiftedKey(params[0])) return Complete(length, *key, kShift);
    return Skip(length);
  }
  if (final == 'u') return CodeKey(length, params[0], mods);
  if (final == 'Z') return Complete(length, NamedKey::Tab, static_cast<std::uint8_t>(mods | kShift));
  if (auto key = LetterKey(final)) return Complete(length, *key, mods);
  return Skip(length);
}

// p points after "ESC O". Konsole writes the modifier as digits before the final.
Parsed ParseSs3(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  int modifier = 0;  // stops growing once past any modifier: it is skipped then
  for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
    if (modifier <= 16) modifier = modifier * 10 + (p[i] - '0');
  if (i == n) return Incomplete();
  const std::size_t length = 2 + i + 1;
  const std::uint8_t final = p[i];
  if (final < 0x40 || final > 0x7E) return Skip(2 + i);
  if (modifier > 16) return Skip(length);
  const std::uint8_t mods = ModsOf(modifier);
  if (auto key = LetterKey(final)) return Complete(length, *key, mods);
  // The keypad in application mode.
  static constexpr char kKeypad[] = "*+,-./0123456789";  // 'j' to 'y'
  if (final >= 'j' && final <= 'y') return Complete(length, NamedKey::Char, mods, static_cast<std::uint8_t>(kKeypad[final - 'j']));
  if (final == 'X') return Complete(length, NamedKey::Char, mods, '=');
  return Skip(length);
}

// A UTF-8 character: code page 866 where it has one. (xterm sends Alt+key
// as U+00A0 to U+00FF only when not asked for ESC prefixes, and we always
// ask: so a Latin-1 letter typed on a European keyboard is no Alt command.)
Parsed ParseUtf8(const std::uint8_t* p, std::size_t n) {
  const Utf8Char c = DecodeUtf8Char({reinterpret_cast<const char*>(p), n});
  if (c.kind == Utf8Char::Kind::Incomplete) return Incomplete();
  if (c.kind == Utf8Char::Kind::Invalid) return Skip(c.length);
  // Glyphs of control bytes are characters, not control keys.
  if (auto cp = UnicodeToCp866(c.value); cp && *cp >= 0x80) return Complete(c.length, NamedKey::Char, 0, *cp);
  return Skip(c.length);
}

// One key without an ESC prefix.
Parsed ParsePlain(const std::uint8_t* p, std::size_t n) {
  const std::uint8_t b = p[0];
  switch (b) {
    case 0x00: return Complete(1, NamedKey::Char, 0, ' ');  // Ctrl+Space
    case 0x06: return Complete(1, NamedKey::Latch);
    case 0x08: case 0x7F: return Complete(1, NamedKey::Backspace);
    case 0x09: return Complete(1, NamedKey::Tab);
    case 0x0A: return Complete(1, NamedKey::Enter, kCtrl);  // Ctrl+J
    case 0x0D: return Complete(1, NamedKey::Enter);
    case kEsc: return Complete(1, NamedKey::Esc);
    default: break;
  }
  if (b < 0x80) return Complete(1, NamedKey::Char, 0, b);
  return ParseUtf8(p, n);
}

// The key at the head of n bytes.
Parsed ParseKey(const std::uint8_t* p, std::size_t n) {
  if (p[0] != kEsc) return ParsePlain(p, n);
  if (n == 1) return Incomplete();
  Parsed parsed;
  if (p[1] == '[') {
    parsed = ParseCsi(p + 2, n - 2);
  } else if (p[1] == 'O') {
    parsed = ParseSs3(p + 2, n - 2);
  } else if (p[1] == '\t') {
    return Complete(2, NamedKey::Tab, kShift);  // the Linux console's Shift+Tab
  } else if (p[1] == kEsc && n > 2 && (p[2] == '[' || p[2] == 'O')) {
    parsed = ParseKey(p + 1, n - 1);  // Alt with a cursor or function key (rxvt)
    parsed.length += 1;
    parsed.stroke.mods |= kAlt;
  } else {
    parsed = ParsePlain(p + 1, n - 1);  // Alt as an ESC prefix
    parsed.length += 1;
    if (parsed.stroke.name != NamedKey::Latch) parsed.stroke.mods |= kAlt;
  }
  return parsed;
}

}  // namespace

std::string_view LatchNotice(LatchedModifier m) {
  switch (m) {
    case LatchedModifier::Shift: return " Next key: Shift  (Ctrl+F: Ctrl) ";
    case LatchedModifier::Ctrl: return " Next key: Ctrl  (Ctrl+F: Alt) ";
    case LatchedModifier::Alt: return " Next key: Alt  (Ctrl+F: none) ";
    default: return "";
  }
}

void KeyDecoder::Feed(std::string_view bytes, MonoTime arrived) {
  if (head_ > 0 && head_ >= bytes_.size() / 2) {
    bytes_.erase(0, head_);
    times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }
  bytes_.append(bytes);
  times_.insert(times_.end(), bytes.size(), arrived);
}

void KeyDecoder::Consume(std::size_t n) { head_ += n < Pending() ? n : Pending(); }

std::optional<MonoTime> KeyDecoder::Deadline() const {
  if (Pending() == 0) return std::nullopt;
  return times_.back() + kEscapeGap;
}

std::optional<Key> KeyDecoder::Next(MonoTime now) {
  while (Pending() > 0) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes_.data()) + head_;
    if (skipping_sequence_) {
      // The rest of an overlong sequence, up to its final byte.
      if (p[0] >= 0x20 && p[0] <= 0x7E) Consume(1);
      skipping_sequence_ = p[0] >= 0x20 && p[0] <= 0x3F;
      continue;
    }
    // Bytes that came after a gap belong to another key. Only an ESC or a
    // UTF-8 lead byte starts a key of several bytes.
    const std::size_t longest = p[0] == kEsc ? kLongestSequence : p[0] >= 0x80 ? 4 : 1;
    std::size_t n = 1;
    while (n < Pending() && n < longest && times_[head_ + n] - times_[head_ + n - 1] <= kEscapeGap) ++n;
    const bool settled = n < Pending() || now - times_[head_ + n - 1] >= kEscapeGap;
    Parsed parsed = ParseKey(p, n);
    if (parsed.kind == Parsed::Incomplete && n == kLongestSequence) {
      Consume(n);  // no key is this long
      skipping_sequence_ = true;
      continue;
    }
    if (parsed.kind == Parsed::Incomplete) {
      if (!settled) return std::nullopt;
      // Nothing more will come: a lone ESC is Esc, ESC and one byte is Alt
      // with that byte, and anything else incomplete is dropped.
      if (n == 1 && p[0] == kEsc) parsed = Complete(1, NamedKey::Esc);
      else if (n == 2 && p[0] == kEsc) parsed = Complete(2, NamedKey::Char, kAlt, p[1]);
      else parsed = Skip(n);
    }
    Consume(parsed.length);
    if (parsed.kind == Parsed::Skip) continue;
    Stroke stroke = parsed.stroke;
    if (stroke.name == NamedKey::Latch) {
      latch_ = latch_ == LatchedModifier::Alt ? LatchedModifier::None
                                               : static_cast<LatchedModifier>(static_cast<int>(latch_) + 1);
      continue;
    }
    if (latch_ != LatchedModifier::None) {
      const LatchedModifier latched = latch_;
      latch_ = LatchedModifier::None;
      if (stroke.name == NamedKey::Esc && stroke.mods == 0) continue;  // Esc drops the latch
      stroke.mods |= latched == LatchedModifier::Shift ? kShift : latched == LatchedModifier::Ctrl ? kCtrl : kAlt;
    }
    if (auto key = ToPcKey(stroke)) return key;
  }
  return std::nullopt;
}

}  // namespace zvk::platform::term
