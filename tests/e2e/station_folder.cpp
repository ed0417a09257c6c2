/*
 * Prepares a folder for the logger, takes the program in tmux through its start and end, and reads
 * back the log it wrote. The QSOs come from a number n: the same n gives the line of a prepared
 * log, the keys to type and the call to expect, so these have to change together. A log prepared
 * with one line holds QSO 0, and typing goes on from 1. The screen helpers wait for a prompt
 * before they answer it, and a prompt that does not come is a fatal gtest failure.
 */
#include "e2e/station_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <thread>

#include "zvklog/startup/new_user_files.h"

namespace zvk::e2e {
namespace {

// Text longer than the width comes back uncut and would shift the columns that CallIn and
// WithoutScores cut at.
std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

}  // namespace

std::string Quoted(const char* path) { return std::string("'") + path + "'"; }

// The last three letters count in base 26: 0 gives DL1AAA, 27 gives DL1ABB. Calls repeat after
// 17576.
std::string CallOf(int n) {
  std::string call = "DL1";
  call += static_cast<char>('A' + n / 676 % 26);
  call += static_cast<char>('A' + n / 26 % 26);
  call += static_cast<char>('A' + n % 26);
  return call;
}

std::string Serial(int n) {
  char digits[12];
  std::snprintf(digits, sizeof digits, "%03d", n);
  return digits;
}

// The widths fix the columns: the call worked starts at 56, and the part after the received serial
// at 81. For n = 0 the serials are 001 and 100.
std::string QsoLine(int n) {
  return "QSO: 14000 CW 2026-12-31 0500 " + Padded("RA3ABC", 11) + "  599 " +
         Padded(Serial(n + 1), 8) + " " + Padded(CallOf(n), 11) + "  599 " +
         Padded(Serial(n % 900 + 100), 8) + "   5      ";
}

std::vector<std::string> QsoLines(int count) {
  std::vector<std::string> lines;
  for (int n = 0; n < count; ++n) lines.push_back(QsoLine(n));
  return lines;
}

void PrepareFolder(const testing::TempFolder& folder, const std::vector<std::string>& qso_lines) {
  folder.WriteLines("ZVK-TEST.ini", {"RA3ABC", "41172", "003", "T1914025100"});
  folder.WriteLines("DXCC.lst", {"5 DL,DA", "2 G,M"});
  folder.WriteLines("Texts.lst", {"F1:  CQ TEST $ $ TEST", "F2:  +5NN #", "F3:  TU"});
  folder.WriteLines("RA3ABC.LOG", testing::Join(testing::kNewUserHeader, qso_lines));
}

void TakePreviousSetup(TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitForText("CTRL+ENTER for previous setup", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"C-j"});
}

void WaitForOperatingScreen(TmuxSession& tmux) {
  ASSERT_TRUE(tmux.WaitForText("RA3ABC log:", kScreenTimeout)) << tmux.Capture();
}

void StartWithThePreviousSetup(TmuxSession& tmux) {
  TakePreviousSetup(tmux);
  // A failed ASSERT_TRUE leaves only the function it stands in, so without this check the next
  // wait would still run.
  if (::testing::Test::HasFatalFailure()) return;
  WaitForOperatingScreen(tmux);
}

// The previous setup taken and the first serial offered (the log holds no QSO).
void TakeSetupAndSerial(TmuxSession& tmux) {
  TakePreviousSetup(tmux);
  ASSERT_TRUE(tmux.WaitForText("Sent Nr:", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
}

void StartToOperating(TmuxSession& tmux) {
  TakeSetupAndSerial(tmux);
  WaitForOperatingScreen(tmux);
}

void Quit(TmuxSession& tmux) {
  tmux.SendKeys({"M-q"});
  ASSERT_TRUE(tmux.WaitForText("Do you really want to quit?", kScreenTimeout)) << tmux.Capture();
  tmux.SendKeys({"y"});
  EXPECT_EQ(tmux.WaitForExit(kScreenTimeout), std::optional<int>(0));
}

std::vector<std::string> KeysOfQsos(int first, int last) {
  std::vector<std::string> keys;
  for (int n = first; n <= last; ++n) {
    keys.push_back(CallOf(n));
    keys.push_back("F12");
    // The same formula as in QsoLine, within 100 to 999: n = 900 gives 100 again.
    keys.push_back(Serial(n % 900 + 100));
    keys.push_back("F12");
  }
  return keys;
}

std::vector<std::string> ExpectedCalls(int stream_qsos) {
  std::vector<std::string> calls{CallOf(0)};
  for (int n = 1; n <= stream_qsos; ++n) calls.push_back(CallOf(n));
  return calls;
}

// Lines before the first QSO line count as header; after it, a line of another kind is a fault.
LogContents ReadLog(const testing::TempFolder& folder, const std::string& name) {
  LogContents log;
  log.exists = folder.Exists(name);
  if (!log.exists) return log;
  const std::string bytes = folder.Read(name);
  if (!bytes.empty() && !bytes.ends_with("\r\n")) log.faults.push_back("the last line has no line end");
  for (const auto& line : folder.ReadLines(name)) {
    if (line.starts_with("QSO:")) {
      if (line.size() != kQsoLineLength)
        log.faults.push_back("a QSO line of " + std::to_string(line.size()) + " characters: " + line);
      log.qsos.push_back(line);
    } else if (log.qsos.empty()) {
      log.header.push_back(line);
    } else {
      log.faults.push_back("a line among the QSO lines: " + line);
    }
  }
  return log;
}

std::vector<std::string> WaitForQsos(const testing::TempFolder& folder, std::size_t count) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::string> qsos = ReadLog(folder, "RA3ABC.LOG").qsos;
  // The timeout starts anew whenever the number of QSOs changes, so a long stream may take longer
  // in all. After a stall the caller gets fewer than count.
  auto last_progress = Clock::now();
  while (qsos.size() < count && Clock::now() - last_progress < kScreenTimeout) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> now = ReadLog(folder, "RA3ABC.LOG").qsos;
    if (now.size() != qsos.size()) last_progress = Clock::now();
    qsos = std::move(now);
  }
  return qsos;
}

std::string CallIn(const std::string& qso_line) {
  std::string call = qso_line.size() > 56 ? qso_line.substr(56, 11) : "";
  // In a blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
  // erased.
  call.erase(call.find_last_not_of(' ') + 1);
  return call;
}

std::vector<std::string> CallsIn(const std::vector<std::string>& qso_lines) {
  std::vector<std::string> calls;
  for (const auto& line : qso_lines) calls.push_back(CallIn(line));
  return calls;
}

std::vector<std::string> WithoutScores(const std::vector<std::string>& qso_lines) {
  std::vector<std::string> cut;
  for (const auto& line : qso_lines) cut.push_back(line.substr(0, 81));
  return cut;
}

std::string Listing(const std::vector<std::string>& lines) {
  std::ostringstream text;
  for (const auto& line : lines) text << "  " << line << "\n";
  return text.str();
}

}  // namespace zvk::e2e
