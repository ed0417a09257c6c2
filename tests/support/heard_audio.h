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

// The text keyed at the pitch: the envelope in 16 ms windows every 4 ms,
// keyed with hysteresis between its floor (the quietest fifth) and its peak,
// spans too short for an element (noise, a crash) merged into their
// neighbours, the unit the typical short element.
inline std::string CopyAtPitch(const std::vector<std::int16_t>& samples, double hertz, int rate) {
  const std::size_t window = static_cast<std::size_t>(rate) * 16 / 1000, hop = static_cast<std::size_t>(rate) * 4 / 1000;
  const auto env = Envelope(samples, hertz, rate, window, hop);
  if (env.size() < 4) return {};
  std::vector<double> sorted = env;
  std::sort(sorted.begin(), sorted.end());
  const double floor = sorted[sorted.size() / 5], peak = sorted[sorted.size() * 95 / 100];
  if (peak <= floor) return {};
  const double on_at = floor + 0.55 * (peak - floor), off_at = floor + 0.4 * (peak - floor);
  const auto step = std::chrono::nanoseconds(static_cast<std::int64_t>(hop) * 1'000'000'000 / rate);
  std::vector<KeyedSpan> spans;
  bool on = false;
  for (double e : env) {
    on = on ? e > off_at : e > on_at;
    if (!spans.empty() && spans.back().key_down == on) spans.back().length += step;
    else spans.push_back({on, step});
  }
  // Spans shorter than 20 ms join their neighbours, shortest first.
  constexpr auto kShortest = std::chrono::milliseconds(20);
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 1; i + 1 < spans.size(); ++i) {
      if (spans[i].length >= kShortest) continue;
      spans[i - 1].length += spans[i].length + spans[i + 1].length;
      spans.erase(spans.begin() + static_cast<long>(i), spans.begin() + static_cast<long>(i + 2));
      merged = true;
      break;
    }
  }
  while (!spans.empty() && !spans.front().key_down) spans.erase(spans.begin());
  while (!spans.empty() && !spans.back().key_down) spans.pop_back();
  std::vector<std::chrono::nanoseconds> elements;
  for (const auto& sp : spans)
    if (sp.key_down) elements.push_back(sp.length);
  if (elements.empty()) return {};
  std::sort(elements.begin(), elements.end());
  // The dots are the shorter lengths: the median of the shortest third.
  const auto unit = elements[elements.size() / 6];
  return DecodeMorse(spans, unit);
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
