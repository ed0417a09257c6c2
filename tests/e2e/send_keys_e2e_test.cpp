// The sending keys of the real binary in tmux, the keying line recorded
// through the ioctl shim and decoded back to the messages that went out: a
// CQ QSO in the QUIB style typed as an operator types it, then AUTO-CQ
// stopped by a call typed in its pause; the next caller's call typed during
// the TU, an exchange stopped by Esc, the half-baud speed, and what the
// status area shows while the station transmits.
#include <sys/ioctl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/keying_shim.h"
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

// A station on COM1 through the shim, without sound, with the messages of a
// contester: CQ, the exchange, own call and a dupe's answer on F1, F2, F4
// and F8, the call and report on Ins, TU on plus, all at 28 WpM.
class ShimmedStation {
 public:
  ShimmedStation() {
    PrepareWithPort(folder, 1);
    std::vector<std::string> texts(25);
    texts[0] = "F1:  CQ $ TEST";
    texts[1] = "F2:  5NN #";
    texts[3] = "F4:  DE $";
    texts[7] = "F8:  QSO B4";
    texts[20] = "Ins : @ 599 #";
    texts[21] = " + : TU $";
    for (std::string& line : texts)
      if (line.empty()) line = "x:";
    folder.WriteLines("Texts.lst", texts);
    folder.Write("port", "");
  }
  std::vector<std::string> Messages(std::chrono::nanoseconds unit = kUnit) const {
    return KeyedMessages(LineOf(ReadIoctls(folder / "ioctls")), unit);
  }
  // Waits until the line has keyed that many messages whole (PTT dropped
  // after each).
  bool WaitForMessages(std::size_t count) const {
    return WaitForLine([count](std::size_t ended, bool) { return ended >= count; });
  }
  // Waits until the key has gone down in the message after the first `done`.
  bool WaitForKeyingOfMessage(std::size_t done) const {
    return WaitForLine([done](std::size_t ended, bool keyed) { return ended == done && keyed; });
  }

 private:
  // Polls the line until done(messages ended, key down after them) holds.
  bool WaitForLine(const std::function<bool(std::size_t, bool)>& done) const {
    const auto until = std::chrono::steady_clock::now() + 30s;
    for (;;) {
      std::size_t ended = 0;
      bool keyed = false;
      for (const auto& span : LineOf(ReadIoctls(folder / "ioctls"))) {
        if (span.state == platform::LineState::Idle) ++ended;
        keyed = span.state == platform::LineState::KeyDown || (keyed && span.state != platform::LineState::Idle);
        if (done(ended, keyed)) return true;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(10ms);
    }
  }

 public:

  TempFolder folder;
  TmuxSession tmux{folder.path(), ShimmedCommand(folder, "ZVKLOG_COM1", "ZVKLOG_AUDIO=none")};
};

// The received exchange of a QSO line: its eleventh word, after "QSO:",
// frequency, mode, date, time, own call, report, sent, call and report.
std::string ReceivedIn(const std::string& qso_line) {
  std::istringstream words(qso_line);
  std::string word;
  for (int n = 0; n < 11; ++n) words >> word;
  return word;
}

void StartInQuib(TmuxSession& tmux) {
  StartToOperating(tmux);
  if (::testing::Test::HasFatalFailure()) return;
  tmux.SendKeys({"BTab"});
  ASSERT_TRUE(tmux.WaitForText("QUIB")) << tmux.Capture();
}

// The call and Enter, until its message has gone out; the exchange and
// Enter, until the key has gone down in the message that follows.
void CallThenExchange(const ShimmedStation& station, TmuxSession& tmux, const std::string& call,
                      const std::string& exchange) {
  tmux.SendLiteral(call);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(station.WaitForMessages(1)) << tmux.Capture();
  tmux.SendLiteral(exchange);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(station.WaitForKeyingOfMessage(1)) << tmux.Capture();
}

// QUIB, CQ: the caller's call and report, then the exchange and Enter:
// while the TU goes out the operator types the next caller's call. The
// QSO is logged as it was when Enter ended it, and the next call stands in
// the call field.
TEST(SendKeysEndToEnd, TheNextCallTypedDuringTheTuIsTheNextQso) {
  ShimmedStation station;
  TmuxSession& tmux = station.tmux;
  StartInQuib(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"M-c"});
  ASSERT_TRUE(tmux.WaitForTextGone("Search")) << tmux.Capture();
  CallThenExchange(station, tmux, "ha8xx", "444");
  if (HasFatalFailure()) return;
  tmux.SendLiteral("n2ic");
  ASSERT_TRUE(station.WaitForMessages(2)) << tmux.Capture();
  EXPECT_EQ(station.Messages(), (std::vector<std::string>{"HA8XX 599 TT1", "TU RA3ABC"}));
  const auto qsos = WaitForQsos(station.folder, 1);
  ASSERT_EQ(qsos.size(), 1u);
  EXPECT_EQ(CallIn(qsos[0]), "HA8XX");
  EXPECT_EQ(ReceivedIn(qsos[0]), "444");
  // The next QSO: its serial, and the call typed during the TU.
  ASSERT_TRUE(tmux.WaitForText("N2IC        002")) << tmux.Capture();
  Quit(tmux);
  const LogContents log = ReadLog(station.folder, "RA3ABC.LOG");
  ASSERT_EQ(log.qsos.size(), 1u);
  EXPECT_EQ(ReceivedIn(log.qsos[0]), "444");
}

// QUIB, search and pounce: Esc while the exchange goes out stops it before
// it is sent whole, and the QSO is not logged: it stays in the fields.
TEST(SendKeysEndToEnd, AnExchangeStoppedByEscLogsNothing) {
  ShimmedStation station;
  TmuxSession& tmux = station.tmux;
  StartInQuib(tmux);
  if (HasFatalFailure()) return;
  CallThenExchange(station, tmux, "9a1a", "555");
  if (HasFatalFailure()) return;
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(station.WaitForMessages(2)) << tmux.Capture();
  const auto sent = station.Messages();
  EXPECT_EQ(sent[0], "DE RA3ABC");
  EXPECT_LT(sent[1].size(), std::string("5NN TT1").size()) << sent[1];
  ASSERT_TRUE(tmux.WaitForText("9A1A        001      555")) << tmux.Capture();
  Quit(tmux);
  EXPECT_TRUE(ReadLog(station.folder, "RA3ABC.LOG").qsos.empty());
}

// The half-baud switch keys at half the speed, and the label says the
// speed keyed: 14 WpM for the 28 set.
TEST(SendKeysEndToEnd, HalfBaudKeysTheSpeedTheLabelShows) {
  ShimmedStation station;
  TmuxSession& tmux = station.tmux;
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  tmux.SendLiteral("*");
  ASSERT_TRUE(tmux.WaitForText("14 WpM")) << tmux.Capture();
  tmux.SendKeys({"F8"});
  ASSERT_TRUE(station.WaitForMessages(1)) << tmux.Capture();
  const std::chrono::nanoseconds unit_of_14_wpm{1200'000'000 / 14};
  EXPECT_EQ(station.Messages(unit_of_14_wpm), std::vector<std::string>{"QSO B4"});
  EXPECT_LT(WorstEdgeOffScheduleMs(LineOf(ReadIoctls(station.folder / "ioctls")), unit_of_14_wpm), 5.0);
  Quit(tmux);
}

// With the port NONE and no sound card nothing is heard or keyed, and F1
// still shows that the station transmits, with the text going out.
TEST(SendKeysEndToEnd, WithoutPortAndSoundTheTransmissionIsShown) {
  TempFolder folder;
  PrepareFolder(folder, {});  // port NONE; F1 "CQ TEST $ $ TEST"
  TmuxSession tmux(folder.path(), "env ZVKLOG_AUDIO=none " + Quoted(ZVKLOG_BINARY));
  StartToOperating(tmux);
  if (HasFatalFailure()) return;
  tmux.SendKeys({"F1"});
  ASSERT_TRUE(tmux.WaitForText(" TX CQ TEST RA3ABC")) << tmux.Capture();
  ASSERT_TRUE(tmux.WaitForTextGone(" TX ", 20s)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("FuncKeys:")) << tmux.Capture();
  Quit(tmux);
}

}  // namespace
}  // namespace zvk::e2e
