#pragma once
// The recorded keying line as a timeline of held states, and a short
// notation for the timeline a case expects: "D3 P1 D1 P3 I", each token a
// state (D key down, P PTT, I idle) and how long it is held in units of the
// case's speed step; "@10" after a count takes another step, "+" adds parts
// ("P3@10+2" is three units of step 10 and two of the case's step).
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "support/morse_decode.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

struct Held {
  platform::LineState state;
  std::chrono::nanoseconds from;
  std::chrono::nanoseconds length;  // zero for the last state, held on
};

// The states the line went through from the first PTT on, each with how long
// it was held; the same state set twice in a row is one.
inline std::vector<Held> Timeline(const platform::fake::RecordingKeyingLine& line) {
  std::vector<Held> held;
  for (const auto& e : line.events) {
    if (held.empty() && e.state == platform::LineState::Idle) continue;
    if (!held.empty() && held.back().state == e.state) continue;
    if (!held.empty()) held.back().length = e.at - held.back().from;
    held.push_back({e.state, e.at, {}});
  }
  return held;
}

inline char StateLetter(platform::LineState s) {
  switch (s) {
    case platform::LineState::Idle: return 'I';
    case platform::LineState::Ptt: return 'P';
    case platform::LineState::KeyDown: return 'D';
  }
  return '?';
}

// The expected timeline of the notation, as held states and lengths.
inline std::vector<std::pair<char, std::chrono::nanoseconds>> Expected(const KeyerState& k, int step,
                                                                      const std::string& notation) {
  std::vector<std::pair<char, std::chrono::nanoseconds>> out;
  std::istringstream tokens(notation);
  std::string token;
  while (tokens >> token) {
    const char state = token[0];
    std::chrono::nanoseconds length{};
    std::istringstream parts(token.substr(1));
    std::string part;
    while (std::getline(parts, part, '+')) {
      if (part.empty()) continue;
      const auto at = part.find('@');
      const int units = std::stoi(part.substr(0, at));
      const int part_step = at == std::string::npos ? step : std::stoi(part.substr(at + 1));
      length += units * k.DotTable[part_step];
    }
    out.emplace_back(state, length);
  }
  return out;
}

// The held states from the first key-down on, in the notation's terms, for
// a readable failure: each length printed in milliseconds.
inline std::string Describe(const std::vector<std::pair<char, std::chrono::nanoseconds>>& held) {
  std::ostringstream out;
  for (const auto& [state, length] : held) {
    out << state;
    if (length.count() != 0) out << std::chrono::duration<double, std::milli>(length).count() << "ms";
    out << ' ';
  }
  return out.str();
}

// The recorded timeline from the first key-down on (the PTT delay before it
// is looked at on its own).
inline std::vector<std::pair<char, std::chrono::nanoseconds>> FromFirstKeyDown(const std::vector<Held>& held) {
  std::vector<std::pair<char, std::chrono::nanoseconds>> out;
  bool keyed = false;
  for (const auto& h : held) {
    keyed = keyed || h.state == platform::LineState::KeyDown;
    if (keyed) out.emplace_back(StateLetter(h.state), h.length);
  }
  return out;
}

// The text the line keyed, read back with the international Morse code.
inline std::string Decode(const std::vector<Held>& held, std::chrono::nanoseconds unit) {
  std::vector<KeyedSpan> spans;
  for (const auto& h : held)
    if (h.state != platform::LineState::Idle) spans.push_back({h.state == platform::LineState::KeyDown, h.length});
  return DecodeMorse(spans, unit);
}

// The messages the line keyed, each decoded on its own: the line goes idle
// between them.
inline std::vector<std::string> DecodeMessages(const std::vector<Held>& held,
                                               std::chrono::nanoseconds unit) {
  std::vector<std::string> messages;
  std::vector<Held> message;
  for (const auto& h : held) {
    if (h.state == platform::LineState::Idle) {
      if (!message.empty()) messages.push_back(Decode(message, unit));
      message.clear();
    } else {
      message.push_back(h);
    }
  }
  if (!message.empty()) messages.push_back(Decode(message, unit));
  return messages;
}

}  // namespace zvk::testing
