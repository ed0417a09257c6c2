/*
 * Represents a key press as two bytes, so that input code can compare keys by value, as
 * EditLineKey does. A character byte of 0 marks the extended keys, and the named constants cover
 * both kinds. They are declared inside Key but defined below it, because a constexpr object needs
 * its class to be complete. The upper-casing works on a byte or on a key, and UpCaseText applies
 * the byte form to whole texts.
 */
#pragma once
#include <cstdint>

namespace zvk {

// One key press as the PC keyboard delivers it: an ordinary key carries its
// character code (code page 866) and scan code 0; an extended key carries
// character 0 and its scan code.
struct Key {
  // While this is 0 the key is told by scan alone. A default Key has 0 in both, so it counts as
  // extended but equals none of the named keys.
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  constexpr bool IsExtended() const { return ch == 0; }
  // Both bytes must match: CtrlY is {25, 0} and AltP is {0, 25}, which share a number but are
  // different keys.
  constexpr bool operator==(const Key&) const = default;

  // c must not be 0, or the result would count as an extended key.
  static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(std::uint8_t s) { return Key{0, s}; }

  // Ordinary keys with a name.
  static const Key CtrlC, CtrlD, Backspace, Tab, CtrlEnter, Enter, CtrlS, CtrlT, CtrlU, CtrlW, CtrlY,
      Esc, Space;
  // Extended keys by scan code.
  static const Key ShiftTab, AltQ, AltW, AltE, AltR, AltT, AltY, AltU, AltI, AltO, AltP, AltA, AltS,
      AltD, AltF, AltG, AltH, AltJ, AltK, AltL, AltZ, AltX, AltC, AltV, AltB, AltN, AltM, F1, F2, F3,
      F4, F5, F6, F7, F8, F9, F10, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del, ShiftF1,
      ShiftF2, ShiftF3, ShiftF4, ShiftF5, ShiftF6, ShiftF7, ShiftF8, ShiftF9, ShiftF10, CtrlF1,
      CtrlF2, CtrlF3, CtrlF4, CtrlF5, CtrlF6, CtrlF7, CtrlF8, CtrlF9, CtrlF10, AltF1, AltF2, AltF3,
      AltF4, AltF5, AltF6, AltF7, AltF8, AltF9, AltF10, CtrlLeft, CtrlRight, CtrlEnd, CtrlPgDn,
      CtrlHome, Alt1, Alt2, Alt3, Alt4, Alt5, Alt6, Alt7, Alt8, Alt9, Alt0, CtrlPgUp, F11, F12,
      ShiftF11, ShiftF12, CtrlF11, CtrlF12, AltF11, AltF12, CtrlUp, CtrlDown, CtrlIns, CtrlDel,
      AltHome, AltUp, AltPgUp, AltLeft, AltRight, AltEnd, AltDown, AltPgDn, AltIns, AltDel;
};

// The keyboard's upper-casing rule: a to z only, nothing else changes.
constexpr std::uint8_t UpCase(std::uint8_t c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
// An extended key is returned as it is, since rebuilding it from its character would lose the scan
// code: F1 {0, 59} would turn into {0, 0}.
constexpr Key UpCase(Key k) { return k.IsExtended() ? k : Key::Char(UpCase(k.ch)); }

// A control letter's code is its place in the alphabet, C being 3 and Y 25. Ctrl-H, I, J and M
// therefore cannot be told from Backspace, Tab, CtrlEnter and Enter.
inline constexpr Key Key::CtrlC{3, 0}, Key::CtrlD{4, 0}, Key::Backspace{8, 0}, Key::Tab{9, 0},
    Key::CtrlEnter{10, 0}, Key::Enter{13, 0}, Key::CtrlS{19, 0}, Key::CtrlT{20, 0},
    Key::CtrlU{21, 0}, Key::CtrlW{23, 0}, Key::CtrlY{25, 0}, Key::Esc{27, 0}, Key::Space{32, 0};

// For F1 to F10 the shifted, Ctrl and Alt forms lie 25, 35 and 45 above the plain code: F1 is 59,
// ShiftF1 84, CtrlF1 94, AltF1 104. F11 and F12 do not follow this; their forms go up in steps of
// 2 from 133 and 134.
inline constexpr Key Key::ShiftTab{0, 15}, Key::AltQ{0, 16}, Key::AltW{0, 17}, Key::AltE{0, 18},
    Key::AltR{0, 19}, Key::AltT{0, 20}, Key::AltY{0, 21}, Key::AltU{0, 22}, Key::AltI{0, 23},
    Key::AltO{0, 24}, Key::AltP{0, 25}, Key::AltA{0, 30}, Key::AltS{0, 31}, Key::AltD{0, 32},
    Key::AltF{0, 33}, Key::AltG{0, 34}, Key::AltH{0, 35}, Key::AltJ{0, 36}, Key::AltK{0, 37},
    Key::AltL{0, 38}, Key::AltZ{0, 44}, Key::AltX{0, 45}, Key::AltC{0, 46}, Key::AltV{0, 47},
    Key::AltB{0, 48}, Key::AltN{0, 49}, Key::AltM{0, 50}, Key::F1{0, 59}, Key::F2{0, 60},
    Key::F3{0, 61}, Key::F4{0, 62}, Key::F5{0, 63}, Key::F6{0, 64}, Key::F7{0, 65},
    Key::F8{0, 66}, Key::F9{0, 67}, Key::F10{0, 68}, Key::Home{0, 71}, Key::Up{0, 72},
    Key::PgUp{0, 73}, Key::Left{0, 75}, Key::Right{0, 77}, Key::End{0, 79}, Key::Down{0, 80},
    Key::PgDn{0, 81}, Key::Ins{0, 82}, Key::Del{0, 83}, Key::ShiftF1{0, 84}, Key::ShiftF2{0, 85},
    Key::ShiftF3{0, 86}, Key::ShiftF4{0, 87}, Key::ShiftF5{0, 88}, Key::ShiftF6{0, 89},
    Key::ShiftF7{0, 90}, Key::ShiftF8{0, 91}, Key::ShiftF9{0, 92}, Key::ShiftF10{0, 93},
    Key::CtrlF1{0, 94}, Key::CtrlF2{0, 95}, Key::CtrlF3{0, 96}, Key::CtrlF4{0, 97},
    Key::CtrlF5{0, 98}, Key::CtrlF6{0, 99}, Key::CtrlF7{0, 100}, Key::CtrlF8{0, 101},
    Key::CtrlF9{0, 102}, Key::CtrlF10{0, 103}, Key::AltF1{0, 104}, Key::AltF2{0, 105},
    Key::AltF3{0, 106}, Key::AltF4{0, 107}, Key::AltF5{0, 108}, Key::AltF6{0, 109},
    Key::AltF7{0, 110}, Key::AltF8{0, 111}, Key::AltF9{0, 112}, Key::AltF10{0, 113},
    Key::CtrlLeft{0, 115}, Key::CtrlRight{0, 116}, Key::CtrlEnd{0, 117}, Key::CtrlPgDn{0, 118},
    Key::CtrlHome{0, 119}, Key::Alt1{0, 120}, Key::Alt2{0, 121}, Key::Alt3{0, 122},
    Key::Alt4{0, 123}, Key::Alt5{0, 124}, Key::Alt6{0, 125}, Key::Alt7{0, 126}, Key::Alt8{0, 127},
    Key::Alt9{0, 128}, Key::Alt0{0, 129}, Key::CtrlPgUp{0, 132}, Key::F11{0, 133},
    Key::F12{0, 134}, Key::ShiftF11{0, 135}, Key::ShiftF12{0, 136}, Key::CtrlF11{0, 137},
    Key::CtrlF12{0, 138}, Key::AltF11{0, 139}, Key::AltF12{0, 140}, Key::CtrlUp{0, 141},
    Key::CtrlDown{0, 145}, Key::CtrlIns{0, 146}, Key::CtrlDel{0, 147}, Key::AltHome{0, 151},
    Key::AltUp{0, 152}, Key::AltPgUp{0, 153}, Key::AltLeft{0, 155}, Key::AltRight{0, 157},
    Key::AltEnd{0, 159}, Key::AltDown{0, 160}, Key::AltPgDn{0, 161}, Key::AltIns{0, 162},
    Key::AltDel{0, 163};

}  // namespace zvk
