// The sending keys of the real binary in tmux, the keying line recorded
// through the ioctl shim and decoded back to the messages that went out: a
// CQ QSO in the QUIB style typed as an operator types it, then AUTO-CQ
// stopped by a call typed in its pause.
#include <sys/ioctl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "support/morse_decode.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

using namespace std::chrono_literals;
using testing::KeyedSpan;
using testing::TempFolder;

// 28 WpM at an exact clock.
constexpr std::chrono::nanoseconds kUnit{1200'000'000 / 28};

// The messages the port keyed: DTR is the key, RTS the PTT; each message
// ends where PTT drops.
std::vector<std::string> KeyedMessages(const std::filesystem::path& log) {
  std::ifstream in(log);
  long long at = 0, previous = 0;
  std::string request;
  long bits = 0;
  bool key = false, ptt = false;
  std::vector<std::string> messages;
  std::vector<KeyedSpan> spans;
  while (in >> at >> request >> bits) {
    if (request != "TIOCMBIS" && request != "TIOCMBIC" && request != "TIOCMSET") continue;
    const bool set = request == "TIOCMBIS";
    bool new_key = key, new_ptt = ptt;
    if (request == "TIOCMSET") {
      new_key = bits & TIOCM_DTR;
      new_ptt = bits & TIOCM_RTS;
    } else {
      if (bits & TIOCM_DTR) new_key = set;
      if (bits & TIOCM_RTS) new_ptt = set;
    }
    if (ptt && (key != new_key || !new_ptt)) spans.push_back({key, std::chrono::nanoseconds(at - previous)});
    if (key != new_key || ptt != new_ptt) previous = at;
    if (ptt && !new_ptt && !spans.empty()) {
      messages.push_back(testing::DecodeMorse(spans, kUnit));
      spans.clear();
    }
    key = new_key;
    ptt = new_ptt;
  }
  return messages;
}

bool WaitForMessages(const std::filesystem::path& log, std::size_t count, std::chrono::seconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (KeyedMessages(log).size() < count) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// The attributes the AUTO label of the key bar is drawn with (the escape
// sequences right before it): it is highlighted while AUTO-CQ runs.
std::string AutoLabelLook(TmuxSession& tmux) {
  const std::string pane = tmux.CaptureWithAttributes();
  const std::size_t at = pane.find("AUTO");
  if (at == std::string::npos) return "no AUTO label";
  std::size_t from = at;
  while (from > 0 && pane[from - 1] == 'm') {
    const std::size_t escape = pane.rfind('\x1b', from - 1);
    if (escape == std::string::npos) break;
    from = escape;
  }
  return pane.substr(from, at - from);
}

bool WaitForAutoLabelLook(TmuxSession& tmux, const std::string& look, bool same) {
  const auto until = std::chrono::steady_clock::now() + kScreenTimeout;
  while ((AutoLabelLook(tmux) == look) != same) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

TEST(SendKeysEndToEnd, QuibCqQsoAndAutoCqStoppedByACall) {
  TempFolder folder;
  PrepareFolder(folder, {});
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41112", "001", "01914025120"});
  // The messages by line: F1 to F10, Shift+F1 to Shift+F10, Ins, +, -, \, ~.
  std::vector<std::string> texts;
  for (int n = 1; n <= 10; ++n) texts.push_back("F" + std::to_string(n) + ":  ");
  for (int n = 1; n <= 10; ++n) texts.push_back("SF" + std::to_string(n) + ":  ");
  texts.insert(texts.end(), {"Ins : @ 599 #", " + : TU $", " - : ", " \\ : ", " ~ : "});
  texts[0] += "CQ $ TEST";
  texts[9] += "CQ $ TEST";
  folder.WriteLines("Texts.lst", texts);
  folder.Write("port", "");
  const auto ioctls = folder / "ioctls";
  TmuxSession tmux(folder.path(), "env ZVK_IOCTL_LOG=" + Quoted(ioctls.c_str()) + " LD_PRELOAD=" +
                                      Quoted(IOCTL_SHIM_LIBRARY) + " ZVKLOG_COM1=port " +
                                      Quoted(ZVKLOG_BINARY));
  TakePreviousSetup(tmux);
  ASSERT_TRUE(tmux.WaitForText("Sent Nr:", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  WaitForOperatingScreen(tmux);
  if (HasFatalFailure()) return;

  tmux.SendKeys({"BTab"});
  ASSERT_TRUE(tmux.WaitForText("QUIB")) << tmux.Capture();
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(WaitForMessages(ioctls, 1, 20s)) << tmux.Capture();
  tmux.SendLiteral("dl1abc");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForMessages(ioctls, 2, 20s)) << tmux.Capture();
  tmux.SendLiteral("5");
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForMessages(ioctls, 3, 20s)) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForText("DL1ABC")) << tmux.Capture();

  const std::string idle_look = AutoLabelLook(tmux);
  tmux.SendKeys({"F10"});
  ASSERT_TRUE(WaitForAutoLabelLook(tmux, idle_look, false)) << "AUTO not highlighted";
  ASSERT_TRUE(WaitForMessages(ioctls, 4, 20s)) << tmux.Capture();
  // In the pause: a call typed stops AUTO-CQ, and no call follows.
  tmux.SendLiteral("g3xyz");
  ASSERT_TRUE(tmux.WaitForText("G3XYZ")) << tmux.Capture();
  ASSERT_TRUE(WaitForAutoLabelLook(tmux, idle_look, true)) << "AUTO-CQ goes on";
  const auto sent = KeyedMessages(ioctls);
  EXPECT_EQ(sent, (std::vector<std::string>{"CQ RA3ABC TEST", "DL1ABC 599 001", "TU RA3ABC",
                                            "CQ RA3ABC TEST"}));

  tmux.SendKeys({"M-q"});
  ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"y"});
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0));
  const LogContents log = ReadLog(folder, "RA3ABC.LOG");
  ASSERT_EQ(log.qsos.size(), 1u);
  EXPECT_EQ(CallIn(log.qsos[0]), "DL1ABC");
}

}  // namespace
}  // namespace zvk::e2e
