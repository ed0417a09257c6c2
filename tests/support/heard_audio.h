#pragma once
// What a listener copies from rendered audio, without a look at anything
// else: a Goertzel filter at one pitch gives the tone's strength in short
// windows, its on and off times by a threshold, and those read as Morse.
// Also the keying of a text as edges, for tests that feed a renderer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "support/morse_decode.h"

namespace zvk::testing {

// The amplitude of the frequency in the samples (a sine of amplitude A gives A).
inline double GoertzelAmplitude(std::span<const std::int16_t> samples, double hertz, int rate) {
  const double w = 2 * std::numbers::pi * hertz / rate;
  const double coefficient = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (std::int16_t x : samples) {
    const double s0 = x + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

// The strength at the pitch in windows of window samples, one each hop samples.
inline std::vector<double> Envelope(const std::vector<std::int16_t>& samples, double hertz, int rate,
                                    std::size_t window, std::size_t hop) {
  std::vector<double> envelope;
  for (std::size_t at = 0; at + window <= samples.size(); at += hop)
    envelope.push_back(GoertzelAmplitude(std::span(samples).subspan(at, window), hertz, rate));
  return envelope;
}

// The text keyed at the pitch: the envelope thresholded at half its peak
// (after the quietest tenth is taken as the floor), its runs as keyed spans,
// the unit the shortest of them. A run of one window is taken as noise.
inline std::string CopyAtPitch(const std::vector<std::int16_t>& samples, double hertz, int rate) {
  constexpr std::size_t kWindow = 384, kHop = 96;  // 8 ms windows every 2 ms at 48 kHz
  const auto env = Envelope(samples, hertz, rate, kWindow * rate / 48000, kHop * rate / 48000);
  if (env.empty()) return {};
  std::vector<double> sorted = env;
  std::sort(sorted.begin(), sorted.end());
  const double floor = sorted[sorted.size() / 10], peak = sorted[sorted.size() * 99 / 100];
  const double threshold = floor + (peak - floor) / 2;
  const auto hop = std::chrono::nanoseconds(static_cast<std::int64_t>(kHop) * 1'000'000'000 / 48000);
  std::vector<bool> keyed(env.size());
  for (std::size_t i = 0; i < env.size(); ++i) keyed[i] = env[i] > threshold;
  // A window alone is no element, nor a gap.
  std::vector<bool> smooth = keyed;
  for (std::size_t i = 1; i + 1 < keyed.size(); ++i)
    if (keyed[i - 1] == keyed[i + 1]) smooth[i] = keyed[i - 1];
  std::vector<KeyedSpan> spans;
  for (std::size_t i = 0; i < smooth.size();) {
    std::size_t j = i;
    while (j < smooth.size() && smooth[j] == smooth[i]) ++j;
    if (smooth[i] || !spans.empty()) spans.push_back({smooth[i], hop * static_cast<std::int64_t>(j - i)});
    i = j;
  }
  std::chrono::nanoseconds unit = std::chrono::hours(1);
  for (const auto& s : spans)
    if (s.key_down) unit = std::min(unit, s.length);
  while (!spans.empty() && !spans.back().key_down) spans.pop_back();
  return spans.empty() ? std::string() : DecodeMorse(spans, unit);
}

// The dots and dashes of a character of the international code.
inline std::string MorseOf(char c) {
  static const std::map<char, std::string> kCode = [] {
    std::map<char, std::string> code;
    for (char ch = 'A'; ch <= 'Z'; ++ch) code[ch] = "";
    const char* letters[] = {".-",   "-...", "-.-.", "-..",  ".",    "..-.", "--.",  "....", "..",
                             ".---", "-.-",  ".-..", "--",   "-.",   "---",  ".--.", "--.-", ".-.",
                             "...",  "-",    "..-",  "...-", ".--",  "-..-", "-.--", "--.."};
    for (int i = 0; i < 26; ++i) code[static_cast<char>('A' + i)] = letters[i];
    const char* digits[] = {"-----", ".----", "..---", "...--", "....-",
                            ".....", "-....", "--...", "---..", "----."};
    for (int i = 0; i < 10; ++i) code[static_cast<char>('0' + i)] = digits[i];
    code['/'] = "-..-.";
    code['?'] = "..--..";
    return code;
  }();
  auto found = kCode.find(c);
  return found == kCode.end() ? std::string() : found->second;
}

// Keys the text from start at the unit: edge(at, on) for every element's
// start and end. Returns the end of the last element.
inline std::chrono::nanoseconds KeyText(std::string_view text, std::chrono::nanoseconds start,
                                        std::chrono::nanoseconds unit,
                                        const std::function<void(std::chrono::nanoseconds, bool)>& edge) {
  auto at = start;
  for (char c : text) {
    if (c == ' ') {
      at += 4 * unit;
      continue;
    }
    for (char element : MorseOf(c)) {
      edge(at, true);
      at += (element == '-' ? 3 : 1) * unit;
      edge(at, false);
      at += unit;
    }
    at += 2 * unit;
  }
  return at;
}

}  // namespace zvk::testing
