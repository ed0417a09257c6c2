#include "e2e/keying_shim.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

#include "common/text.h"
#include "e2e/station_folder.h"

namespace zvk::e2e {

using testing::TempFolder;

std::vector<Ioctl> ReadIoctls(const std::filesystem::path& file) {
  std::vector<Ioctl> calls;
  std::ifstream in(file);
  Ioctl call;
  while (in >> call.at_ns >> call.request >> call.value) calls.push_back(call);
  return calls;
}

bool WaitForIoctls(const std::filesystem::path& file, const std::function<bool(const std::vector<Ioctl>&)>& holds,
                   std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (holds(ReadIoctls(file))) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string Requests(const std::vector<Ioctl>& calls) {
  std::string out;
  for (const auto& c : calls) out += c.request + " " + std::to_string(c.value) + "\n";
  return out;
}

// The folder of a previous run with the port choice (1 COM1, 5 LPT1).
void PrepareWithPort(const TempFolder& folder, int choice) {
  PrepareFolder(folder, {});
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "411" + std::to_string(choice) + "2", "003", "T1914025120"});
}

std::string ShimmedCommand(const TempFolder& folder, const std::string& variable, const std::string& extra_env) {
  return "env " + extra_env + (extra_env.empty() ? "" : " ") + "ZVK_IOCTL_LOG=" + Quoted((folder / "ioctls").c_str()) +
         " LD_PRELOAD=" + Quoted(IOCTL_SHIM_LIBRARY) + " " + variable + "=port " + Quoted(ZVKLOG_BINARY);
}

void SendByKeyboard(TmuxSession& tmux, const std::filesystem::path& ioctls, const std::string& text,
                    std::chrono::nanoseconds unit) {
  // What the port keyed before (earlier rounds of a test), read before the
  // text is typed: read while the text keys, its first element would count
  // as a message of its own.
  std::vector<std::string> expected = KeyedMessages(LineOf(ReadIoctls(ioctls)), unit);
  std::erase(expected, std::string());  // a record without a message
  tmux.SendKeys({"M-k"});
  ASSERT_TRUE(tmux.WaitForText("KeyBoard:", kScreenTimeout)) << tmux.Capture();
  tmux.SendLiteral(text);
  // Then the text and a word space after it, the state held now counted up
  // to now. The record is read only once it has stopped growing for longer
  // than any gap inside a word: reading it while the port keys would take
  // the time the keying's schedule needs on a small machine.
  expected.push_back(UpCaseText(text) + " ");
  const auto give_up = std::chrono::steady_clock::now() + kScreenTimeout;
  std::vector<std::string> messages;
  std::error_code no_file;
  std::uintmax_t size = 0;
  auto grown = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto now = std::chrono::steady_clock::now();
    const std::uintmax_t size_now = std::filesystem::file_size(ioctls, no_file);
    if (size_now != size) {
      size = size_now;
      grown = now;
      continue;
    }
    if (now - grown < 5 * unit) continue;
    auto line = LineOf(ReadIoctls(ioctls));
    if (!line.empty()) line.back().length = now.time_since_epoch() - line.back().from;
    messages = KeyedMessages(line, unit);
    if (messages == expected) break;
    grown = now;  // not yet: read again after as long a quiet
  }
  ASSERT_EQ(messages, expected) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("FuncKeys:", kScreenTimeout)) << tmux.Capture();
}

// The line states the ioctls set, from the first PTT on: DTR the key and
// RTS PTT on a serial port; on the parallel port the control register's
// values E8h idle, EDh PTT, E5h key down (its upper bits E0h kept).
std::vector<LineSpan> LineOf(const std::vector<Ioctl>& calls) {
  using platform::LineState;
  std::vector<LineSpan> held;
  long bits = 0;
  for (const auto& c : calls) {
    std::optional<LineState> state;
    if (c.request == "TIOCMBIS" || c.request == "TIOCMBIC") {
      bits = c.request == "TIOCMBIS" ? bits | c.value : bits & ~c.value;
      state = bits & TIOCM_DTR ? LineState::KeyDown : bits & TIOCM_RTS ? LineState::Ptt : LineState::Idle;
    } else if (c.request == "PPWCONTROL") {
      state = c.value == 0xE5 ? LineState::KeyDown : c.value == 0xED ? LineState::Ptt : LineState::Idle;
    }
    if (!state || (held.empty() && *state == LineState::Idle)) continue;
    if (!held.empty() && held.back().state == *state) continue;
    const std::chrono::nanoseconds at(c.at_ns);
    if (!held.empty()) held.back().length = at - held.back().from;
    held.push_back({*state, at, {}});
  }
  return held;
}

// How far the worst key edge (each key-down and its key-up) lies off the
// ideal schedule of whole units from the first key-down.
double WorstEdgeOffScheduleMs(const std::vector<LineSpan>& held, std::chrono::nanoseconds unit) {
  double worst = 0;
  std::optional<std::chrono::nanoseconds> first;
  auto off = [&](std::chrono::nanoseconds at) {
    const double units = double((at - *first).count()) / double(unit.count());
    worst = std::max(worst, std::abs(units - std::round(units)) * double(unit.count()) / 1e6);
  };
  for (const auto& h : held) {
    if (h.state != platform::LineState::KeyDown) continue;
    if (!first) first = h.from;
    off(h.from);
    off(h.from + h.length);
  }
  return worst;
}

std::vector<std::string> KeyedMessages(const std::vector<LineSpan>& line, std::chrono::nanoseconds unit) {
  std::vector<std::string> messages;
  std::vector<testing::KeyedSpan> message;
  for (const auto& span : line) {
    if (span.state == platform::LineState::Idle) {
      if (!message.empty()) messages.push_back(testing::DecodeMorse(message, unit));
      message.clear();
    } else {
      message.push_back({span.state == platform::LineState::KeyDown, span.length});
    }
  }
  if (!message.empty()) messages.push_back(testing::DecodeMorse(message, unit));
  return messages;
}

}  // namespace zvk::e2e
