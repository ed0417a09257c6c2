#pragma once
// Runs a real binary in a real terminal: a tmux server of its own (its
// socket in a temporary folder, no configuration file, escape-time 10), one
// pane of the given size with TERM=tmux-256color. The command runs through a
// small shell wrapper that records its process id, its exit code and the
// terminal's modes (stty -g) before and after, so a test can check that the
// terminal was restored. Waiting polls capture-pane; nothing sleeps blindly.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zvk::e2e {

class TmuxSession {
 public:
  // Starts `command` (a shell command line) in `folder`.
  TmuxSession(std::filesystem::path folder, std::string command, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by their tmux send-keys names: "Enter", "M-x", "C-c", "F1".
  void SendKeys(std::vector<std::string> keys);
  // Text typed as it stands.
  void SendLiteral(std::string text);
  // The pane's text now (capture-pane -p).
  std::string Capture();
  // The same with the escape sequences of the cells' colours and
  // attributes (capture-pane -p -e).
  std::string CaptureWithAttributes();
  // Polls until the pane shows the text; false when the timeout passed.
  bool WaitForText(std::string text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Polls until the pane shows the text; false when the command ended
  // first or the timeout passed.
  bool WaitForTextUnlessEnded(std::string text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Polls until the pane no longer shows the text; false when the timeout passed.
  bool WaitForTextGone(std::string text,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The command's exit code once it has ended (128 + n for signal n);
  // nothing when it still runs after the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The pane's text after the command ended.
  std::string CapturedAfterExit();

  // The command's process id (0 when it has not started).
  int ProcessId(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // The terminal's modes before the command started and after it ended.
  std::string SttyBefore();
  std::string SttyAfter();
  // A tmux format of the pane, such as "#{alternate_on}".
  std::string PaneFormat(std::string format);
  // Polls until the format gives the value; false when the timeout passed.
  // tmux reads what the command wrote on its own time, so a mode the
  // command set just before it ended can show a little later.
  bool WaitForPaneFormat(std::string format, std::string value,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Polls until the command has taken the terminal over (the alternate
  // screen is on); false when the timeout passed.
  bool WaitForFullScreen(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Resizes the pane.
  void Resize(int columns, int rows);

 private:
  std::string Tmux(std::vector<std::string> arguments);
  std::filesystem::path control_;  // socket, wrapper and the records
};

// Expects the pane back as the shell had it once the command ended: the
// same terminal modes, the normal screen, the cursor shown.
void ExpectTerminalRestored(TmuxSession& tmux);

}  // namespace zvk::e2e
