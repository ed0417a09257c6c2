#pragma once
// The station folder of RA3ABC for end-to-end runs of zvklog in tmux: a
// previous run's configuration and log, the stream of other stations typed
// into it, and the log read back as the program reads it.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/temp_folder.h"

namespace zvk::e2e {

inline constexpr std::chrono::seconds kScreenTimeout{10};
inline constexpr std::size_t kQsoLineLength = 91;

// A path as one word of a shell command line.
std::string Quoted(const char* path);

// The n-th other station: DL1AAA, DL1AAB, ... (unique up to 17576).
std::string CallOf(int n);
// n as three digits at least: 007.
std::string Serial(int n);
// A 14 MHz CW QSO line as the log holds it: sent n + 1, received n % 900 + 100.
std::string QsoLine(int n);
// The QSO lines 0 to count - 1.
std::vector<std::string> QsoLines(int count);

// The station folder as a previous run of RA3ABC left it: the
// configuration file, a small country list, a few messages and the log.
void PrepareFolder(const testing::TempFolder& folder, const std::vector<std::string>& qso_lines);
// Takes the previous setup (Ctrl+Enter arrives as Ctrl+J) once the Station
// dialog is up.
void TakePreviousSetup(TmuxSession& tmux);
void WaitForOperatingScreen(TmuxSession& tmux);
// Both: the previous setup taken, the operating screen up.
void StartWithThePreviousSetup(TmuxSession& tmux);
// The previous setup taken and the first serial offered (the log holds no QSO).
void TakeSetupAndSerial(TmuxSession& tmux);
// Both, and the operating screen up.
void StartToOperating(TmuxSession& tmux);
// Alt+Q, yes, and the program's end with status 0.
void Quit(TmuxSession& tmux);

// The keys that log the QSOs first to last of the stream: each call and
// exchange closed by F12.
std::vector<std::string> KeysOfQsos(int first, int last);
// The calls of the log: the QSO of the prepared log, then the stream in
// order from its first QSO on.
std::vector<std::string> ExpectedCalls(int stream_qsos);

// What one log file holds, read as the program reads it back, with what
// does not belong in a log the program wrote.
struct LogContents {
  bool exists = false;
  std::vector<std::string> header;  // the lines before the first QSO line
  std::vector<std::string> qsos;    // the QSO lines
  std::vector<std::string> faults;  // torn, misplaced or malformed lines
};
LogContents ReadLog(const testing::TempFolder& folder, const std::string& name);

// Waits until the log holds `count` QSO lines; gives up when no QSO was
// added for the screen timeout. The QSO lines the log holds then.
std::vector<std::string> WaitForQsos(const testing::TempFolder& folder, std::size_t count);

// The other station's call of a QSO line (columns 57-67, blanks cut; a
// torn line may end before them).
std::string CallIn(const std::string& qso_line);
std::vector<std::string> CallsIn(const std::vector<std::string>& qso_lines);
// The QSO lines without their points and multiplier, which the read-back
// scores again.
std::vector<std::string> WithoutScores(const std::vector<std::string>& qso_lines);
// Lines indented, one a line, for a failure message.
std::string Listing(const std::vector<std::string>& lines);

}  // namespace zvk::e2e
