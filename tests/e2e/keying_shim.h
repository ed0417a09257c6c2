#pragma once
// The keying line of the real binary seen through the ioctl shim
// (tests/e2e/preload/ioctl_shim.cpp): a station folder with a keying port,
// the command line that preloads the shim, the ioctls it recorded read back
// as line states.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/station_folder.h"
#include "e2e/tmux_session.h"
#include "platform/platform.h"
#include "support/morse_decode.h"
#include "support/temp_folder.h"

namespace zvk::e2e {

struct Ioctl {
  long long at_ns;  // CLOCK_MONOTONIC
  std::string request;
  long value;
};

std::vector<Ioctl> ReadIoctls(const std::filesystem::path& file);
// Polls the record until it holds; false when the timeout passed first.
bool WaitForIoctls(const std::filesystem::path& file, const std::function<bool(const std::vector<Ioctl>&)>& holds,
                   std::chrono::milliseconds timeout);
// One "REQUEST value" line per call.
std::string Requests(const std::vector<Ioctl>& calls);

// The folder of a previous run with the port choice (1 COM1, 5 LPT1) and
// the calibration taken from the file.
void PrepareWithPort(const testing::TempFolder& folder, int choice);
// zvklog with the shim, recording into the folder's "ioctls", and the
// variable naming "port" in the folder as the device; extra environment
// ("NAME=value ...") first.
std::string ShimmedCommand(const testing::TempFolder& folder, const std::string& variable,
                           const std::string& extra_env = "");

// Keyboard sending (Alt+K) of the text, then Esc once the port recorded in
// the file has keyed all of it at the unit and a word space after it.
void SendByKeyboard(TmuxSession& tmux, const std::filesystem::path& ioctls, const std::string& text,
                    std::chrono::nanoseconds unit);

// A line state and how long it was held (zero for the last, held on).
struct LineSpan {
  platform::LineState state;
  std::chrono::nanoseconds from;  // CLOCK_MONOTONIC
  std::chrono::nanoseconds length;
};

// The line states the ioctls set, from the first PTT on: DTR the key and
// RTS PTT on a serial port; on the parallel port the control register's
// values E8h idle, EDh PTT, E5h key down (its upper bits E0h kept).
std::vector<LineSpan> LineOf(const std::vector<Ioctl>& calls);
// The messages the line keyed, each read back on its own (the line goes
// idle between them).
std::vector<std::string> KeyedMessages(const std::vector<LineSpan>& line, std::chrono::nanoseconds unit);
// How far the worst key edge (each key-down and its key-up) lies off the
// ideal schedule of whole units from the first key-down.
double WorstEdgeOffScheduleMs(const std::vector<LineSpan>& line, std::chrono::nanoseconds unit);

}  // namespace zvk::e2e
