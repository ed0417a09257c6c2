#pragma once
// What a listener hears on the recorded speaker: the tone's on and off times
// decoded back to Morse text, without any look at the program's state. The
// unit of each transmission is taken from its shortest element or gap, so a
// transmission must hold one character of two or more elements (every call
// and exchange does).
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "support/morse_decode.h"

namespace zvk::testing {

// One transmission: the tone sounded from start, at hertz, with its unit.
struct Heard {
  std::chrono::nanoseconds start{};
  int hertz = 0;
  std::chrono::nanoseconds unit{};
  std::string text;
};

struct ToneSpan {
  std::chrono::nanoseconds on, off;
  int hertz;
};

// The tone's spans from the recorded edges: each on edge to the next edge
// that silences it or changes its pitch.
inline std::vector<ToneSpan> ToneSpans(const std::vector<platform::fake::RecordingSpeaker::Event>& events) {
  std::vector<ToneSpan> spans;
  int hertz = 0;
  std::chrono::nanoseconds since{};
  for (const auto& e : events) {
    if (e.hertz == hertz) continue;
    if (hertz != 0 && e.at > since) spans.push_back({since, e.at, hertz});
    hertz = e.hertz;
    since = e.at;
  }
  return spans;
}

// The transmissions heard, one per pitch and per stretch of tone without a
// silence of pause_units units or more.
inline std::vector<Heard> HeardTransmissions(const std::vector<platform::fake::RecordingSpeaker::Event>& events,
                                             double pause_units = 7) {
  const auto spans = ToneSpans(events);
  std::vector<Heard> heard;
  for (std::size_t first = 0; first < spans.size();) {
    std::size_t last = first;
    auto unit = spans[first].off - spans[first].on;
    while (last + 1 < spans.size() && spans[last + 1].hertz == spans[first].hertz) {
      const auto gap = spans[last + 1].on - spans[last].off;
      if (gap >= pause_units * unit) break;
      unit = std::min({unit, gap, spans[last + 1].off - spans[last + 1].on});
      ++last;
    }
    std::vector<KeyedSpan> keyed;
    for (std::size_t i = first; i <= last; ++i) {
      if (i > first) keyed.push_back({false, spans[i].on - spans[i - 1].off});
      keyed.push_back({true, spans[i].off - spans[i].on});
    }
    heard.push_back({spans[first].on, spans[first].hertz, unit, DecodeMorse(keyed, unit)});
    first = last + 1;
  }
  return heard;
}

// The texts of the transmissions, in order.
inline std::vector<std::string> HeardTexts(const std::vector<platform::fake::RecordingSpeaker::Event>& events) {
  std::vector<std::string> texts;
  for (const auto& h : HeardTransmissions(events)) texts.push_back(h.text);
  return texts;
}

}  // namespace zvk::testing
