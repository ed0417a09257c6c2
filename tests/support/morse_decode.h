#pragma once
// Keyed spans read back as text with the international Morse code (which
// the Morse table is checked against on its own): a gap of 3 units ends a
// character, one of 5 or more a word. Shared by the harness tests, which
// record the fake keying line, and the end-to-end tests, which record the
// real binary's port calls.
#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace zvk::testing {

struct KeyedSpan {
  bool key_down;
  std::chrono::nanoseconds length;
};

inline std::string DecodeMorse(const std::vector<KeyedSpan>& spans, std::chrono::nanoseconds unit) {
  static const std::map<std::string, char> kCode = {
      {".-", 'A'},    {"-...", 'B'},  {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
      {"--.", 'G'},   {"....", 'H'},  {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
      {"--", 'M'},    {"-.", 'N'},    {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
      {"...", 'S'},   {"-", 'T'},     {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
      {"-.--", 'Y'},  {"--..", 'Z'},  {"-----", '0'}, {".----", '1'}, {"..---", '2'}, {"...--", '3'},
      {"....-", '4'}, {".....", '5'}, {"-....", '6'}, {"--...", '7'}, {"---..", '8'}, {"----.", '9'},
      {"-..-.", '/'}, {"..--..", '?'}};
  std::string text, letter;
  auto flush = [&] {
    if (letter.empty()) return;
    auto found = kCode.find(letter);
    text += found == kCode.end() ? '#' : found->second;
    letter.clear();
  };
  for (const auto& span : spans) {
    const double units = static_cast<double>(span.length.count()) / static_cast<double>(unit.count());
    if (span.key_down) {
      letter += units > 2 ? '-' : '.';
    } else if (!letter.empty()) {
      if (units > 2.5) flush();
      if (units > 4.5) text += ' ';
    }
  }
  flush();
  return text;
}

}  // namespace zvk::testing
