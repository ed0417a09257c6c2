#include "zvklog/cw/keying_line_watch.h"

#include <chrono>

#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

// How often the idle wait tries a lost port again: an open and an ioctl.
constexpr auto kRetryInterval = std::chrono::seconds(3);

std::string TryAgain(RunState& st) {
  auto& p = st.platform();
  std::string reason = p.keying.TryAgain();
  // While the line was lost each edge queued failed as well: those failures
  // are old news once the port answers.
  if (reason.empty()) p.transmitter.TakeFault();
  st.keyer.NextKeyingTry = p.clock.Now() + kRetryInterval;
  return reason;
}

}  // namespace

std::string TryKeyingLineAgain(RunState& st) {
  if (!st.platform().keying.Lost()) return "";
  st.platform().clock.SleepUntil(st.keyer.SendCursor);
  std::string reason = TryAgain(st);
  ShowKeyingMark(st);
  return reason;
}

void WatchKeyingLine(RunState& st) {
  auto& p = st.platform();
  if (p.keying.Lost() != st.keyer.KeyingMarkShown) ShowKeyingMark(st);
  const platform::MonoTime now = p.clock.Now();
  if (p.keying.Lost() && now >= st.keyer.NextKeyingTry && now >= st.keyer.SendCursor) {
    TryAgain(st);
    if (!p.keying.Lost()) ShowKeyingMark(st);
  }
}

void ShowKeyingMark(RunState& st) {
  using operating_layout::kKeyingLostMark;
  auto& s = st.screen();
  const bool lost = st.platform().keying.Lost();
  // The first try of the idle wait comes a while after the loss.
  if (lost && !st.keyer.KeyingMarkShown) st.keyer.NextKeyingTry = st.platform().clock.Now() + kRetryInterval;
  st.keyer.KeyingMarkShown = lost;
  screen::ClearRegion(s, kKeyingLostMark);
  if (lost) screen::WriteAtPosition(s, kKeyingLostMark.rect.x1, kKeyingLostMark.rect.y1, "KEY?");
  SetEntryLineColours(s);
  PlaceCursor(st);
}

}  // namespace zvk
