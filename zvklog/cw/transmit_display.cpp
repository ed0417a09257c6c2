#include "zvklog/cw/transmit_display.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "screen/helpers.h"
#include "zvklog/cw/morse.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

using namespace operating_layout;

constexpr std::string_view kOnAir = " TX ";
constexpr std::string_view kQueueFull = " QUEUE FULL";
// The README's section on real-time priority gives both remedies in full.
constexpr std::string_view kNoRealTime = "Keying not real-time: see README, rtprio/setcap";
// Keyboard sending keeps this much of what it keyed.
constexpr std::size_t kKeyedKept = 255;
// Of a text longer than the display, at least this much of what is still
// to go out stays in view.
constexpr std::size_t kAheadInView = 5;

// The characters of a message as the display shows them: what is keyed and
// the word spaces, without the macro and speed marks or leading blanks.
std::string ShownText(std::string_view message) {
  std::string shown;
  for (const unsigned char ch : message) {
    if (ch == ' ') {
      if (!shown.empty()) shown += ' ';
    } else if (ch != '$' && ch != '#' && ch != '@' && ch != '+' && ch != '-' && MorseIndex(ch) != 0) {
      shown += static_cast<char>(ch);
    }
  }
  return shown;
}

// The display's name of a request code: "F2", "SF1", "Ent", "Ins", "+" ...
std::string RequestName(std::uint8_t request) {
  if (request >= 1 && request <= 9) return "F" + std::to_string(request);
  if (request >= 11 && request <= 20) return "SF" + std::to_string(request - 10);
  switch (request) {
    case 10: return "Ent";
    case 21: return "Ins";
    case 22: return "+";
    case 23: return "-";
    case 24: return "\\";
    case 25: return "`";
    case 26: return "\"";
    default: return "?";
  }
}

void WriteIn(screen::TextScreen& s, const screen::Region& look, int column, std::string_view text) {
  s.SetBackground(look.background);
  s.SetTextColour(look.text);
  screen::WriteAtPosition(s, column, look.rect.y1, text);
}

// The region cleared and the text written from its start (a text that
// fills it does not scroll it).
void ClearAndWrite(screen::TextScreen& s, const screen::Region& region, std::string_view text) {
  screen::ClearRegion(s, region);
  WriteIn(s, region, region.rect.x1, text);
}

// The text row: the part in view, what is keyed in its own colours.
void DrawText(RunState& st) {
  const TransmitShown& t = st.keyer.Transmit;
  const std::size_t width = static_cast<std::size_t>(kTransmitText.Width());
  std::size_t first = 0;
  if (t.text.size() > width)
    first = std::min(t.text.size() - width, t.keyed + kAheadInView > width ? t.keyed + kAheadInView - width : 0);
  auto& s = st.screen();
  for (std::size_t i = 0; i < width; ++i) {
    const std::size_t at = first + i;
    const char ch = at < t.text.size() ? t.text[at] : ' ';
    WriteIn(s, at < t.keyed ? kKeyedText : kTransmitText, kTransmitText.rect.x1 + static_cast<int>(i),
            std::string_view(&ch, 1));
  }
}

// The queued requests by name, as many as fit, then "+" and how many more.
std::string QueueText(const std::vector<std::uint8_t>& queue, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const std::string next = text + " " + RequestName(queue[i]);
    const std::size_t rest = queue.size() - i - 1;
    const std::size_t more = rest == 0 ? 0 : 2 + std::to_string(rest).size();
    if (next.size() + more > width) return text + " +" + std::to_string(queue.size() - i);
    text = next;
  }
  return text;
}

// Row 22 left of the speed: the queue, a full queue that refused a request,
// or with nothing queued the keyboard mode's label.
void DrawQueue(RunState& st) {
  TransmitShown& t = st.keyer.Transmit;
  const auto& queue = st.keyer.RequestQueue;
  auto& s = st.screen();
  t.queue_refused = t.queue_refused && queue.size() >= kRequestQueueMax;
  if (t.queue_refused) {
    ClearAndWrite(s, kRequestQueueFull, kQueueFull);
  } else if (queue.empty() || st.keyer.KeyboardSending) {
    screen::ClearRegion(s, kKeyModeLabel);
    ShowKeyModeLabel(st, st.keyer.KeyboardSending);
  } else {
    ClearAndWrite(s, kRequestQueue, QueueText(queue, static_cast<std::size_t>(kRequestQueue.Width())));
  }
}

void TellWhenNotRealTime(RunState& st) {
  TransmitShown& t = st.keyer.Transmit;
  if (t.real_time_told || st.platform().transmitter.RealTime()) return;
  t.real_time_told = true;
  ClearAndWrite(st.screen(), kRealTimeNotice, kNoRealTime);
}

void BackToTheEntry(RunState& st) {
  SetEntryLineColours(st.screen());
  PlaceCursor(st);
}

bool Drawing(const RunState& st) { return st.keyer.Transmit.shown && !st.keyer.Transmit.yielded; }

}  // namespace

void ShowTransmitterKeyed(RunState& st) {
  TransmitShown& t = st.keyer.Transmit;
  if (t.shown) return;
  t.shown = true;
  t.text.clear();
  t.keyed = 0;
  ClearAndWrite(st.screen(), kOnAirMark, kOnAir);
  DrawText(st);
  DrawQueue(st);
  TellWhenNotRealTime(st);
  BackToTheEntry(st);
}

void ShowMessageKeyed(RunState& st, std::string_view message, std::size_t keyed) {
  ShowTransmitterKeyed(st);
  if (!Drawing(st)) return;
  TransmitShown& t = st.keyer.Transmit;
  t.text = ShownText(message);
  t.keyed = ShownText(message.substr(0, std::min(keyed, message.size()))).size();
  DrawText(st);
  DrawQueue(st);
  BackToTheEntry(st);
}

void ShowCharacterKeyed(RunState& st, unsigned char ch) {
  ShowTransmitterKeyed(st);
  if (!Drawing(st)) return;
  TransmitShown& t = st.keyer.Transmit;
  t.text.resize(t.keyed);
  t.text += static_cast<char>(ch);
  if (t.text.size() > kKeyedKept) t.text.erase(0, t.text.size() - kKeyedKept);
  t.keyed = t.text.size();
  DrawText(st);
  BackToTheEntry(st);
}

void ShowRequestQueue(RunState& st, bool refused) {
  if (!Drawing(st)) return;
  st.keyer.Transmit.queue_refused = st.keyer.Transmit.queue_refused || refused;
  DrawQueue(st);
  BackToTheEntry(st);
}

void EndTransmitDisplay(RunState& st) {
  TransmitShown& t = st.keyer.Transmit;
  if (!t.shown) return;
  t.shown = false;
  t.queue_refused = false;
  if (std::exchange(t.yielded, false)) return;
  auto& s = st.screen();
  screen::ClearRegion(s, kStatusLine);
  if (st.keyer.HalfBaudFlag) ShowHalfBaudLabel(st);
  screen::ClearRegion(s, kKeyModeLabel);
  ShowKeyModeLabel(st, st.keyer.KeyboardSending);
  BackToTheEntry(st);
}

void YieldStatusAreaToNotice(RunState& st) {
  if (st.keyer.Transmit.shown) st.keyer.Transmit.yielded = true;
}

}  // namespace zvk
