/*
 * Drives a command inside a private tmux server by spawning one tmux client per operation and
 * handshaking with a shell wrapper through files in a temporary control folder. The constructor
 * writes the wrapper, starts the session, fixes its options and size, and only then creates the
 * "go" file that lets the command run. From there keys go in through send-keys and the screen
 * comes back through capture-pane, while the process id, exit code and terminal modes are read
 * from files the wrapper leaves. Waiting methods poll either source until a deadline.
 */
#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zvk::e2e {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(20);
// One fixed name does for concurrent sessions, because each object talks to its own server through
// its own socket.
constexpr const char* kSession = "zvk";

// Polls until the condition holds; false when the timeout passed first.
template <typename Condition>
bool PollUntil(std::chrono::milliseconds timeout, Condition holds) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    // The condition is tested before the clock, so even a zero timeout gives it one try.
    if (holds()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Runs a program and returns what it printed; throws when it fails. The
// tmux server that a first command starts keeps its output open, so only
// commands that print are read from.
std::string RunProgram(const std::vector<std::string>& arguments, bool read_output) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 loses the close-on-exec flag, so the program keeps its standard output
  // while the pipe's original ends close on exec.
  if (read_output) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The child gets the environment as it is now, so variables set before the first tmux command
  // reach the server it starts, and through it the pane.
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our own write end must be closed before reading, or the loop below would never see the end of
  // the output.
  close(out[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
  return output;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the text one shell word: a single quote closes the quoting, stands escaped, and opens it
// again, so it's becomes 'it'\''s'.
std::string QuotedForShell(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

TmuxSession::TmuxSession(std::filesystem::path folder, std::string command, int columns, int rows) {
  // mkdtemp replaces the X's in place, hence the modifiable string.
  std::string templ = (std::filesystem::temp_directory_path() / "zvk-tmux-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
  control_ = templ;
  const std::string ctl = QuotedForShell(control_.string());
  // With exec the command replaces the shell that wrote its own id to the pid file, so that id
  // stays the command's.
  std::ofstream(control_ / "command.sh") << "exec " << command << "\n";
  // The wrapper waits for "go" so the pane has its final options (no status
  // line, so all rows belong to the program) before the command starts.
  std::ofstream(control_ / "wrapper.sh")
      << "cd " << QuotedForShell(folder.string()) << " || exit 99\n"
      << "while [ ! -e " << ctl << "/go ]; do sleep 0.01; done\n"
      << "export TERM=tmux-256color\n"
      << "stty -g > " << ctl << "/stty_before\n"
      << "ulimit -c 0 2>/dev/null\n"  // crash tests leave no core files
      << "sh -c 'echo $$ > \"$1/pid\"; exec sh \"$1/command.sh\"' wrapper " << ctl << "\n"
      << "code=$?\n"
      << "stty -g > " << ctl << "/stty_after\n"
      << "echo $code > " << ctl << "/exit_code.new && mv " << ctl << "/exit_code.new " << ctl << "/exit_code\n"
      << "exec sleep 100000\n";
  // The wrapper renames exit_code into place, so a poll never reads it half written, and its final
  // sleep keeps the pane alive for captures after the command has ended.
  Tmux({"new-session", "-d", "-s", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows),
        "sh " + QuotedForShell((control_ / "wrapper.sh").string())});
  Tmux({"set-option", "-g", "status", "off"});
  Tmux({"set-option", "-g", "escape-time", "10"});
  Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
  std::ofstream(control_ / "go") << "\n";
}

TmuxSession::~TmuxSession() {
  try {
    // Ending the server also ends the pane. This comes before the folder is removed, since the
    // socket used to reach it lies there, and no exception may leave a destructor.
    Tmux({"kill-server"});
  } catch (const std::exception&) {
    // The server has gone already.
  }
  std::error_code ignored;
  std::filesystem::remove_all(control_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"tmux", "-S", (control_ / "socket").string(), "-f", "/dev/null"});
  // Five words were put in front, so index 5 is the tmux command itself.
  const bool prints = arguments[5] == "capture-pane" || arguments[5] == "display-message";
  return RunProgram(arguments, prints);
}

void TmuxSession::SendKeys(std::vector<std::string> keys) {
  keys.insert(keys.begin(), {"send-keys", "-t", kSession});
  Tmux(keys);
}

// With -l tmux looks up no key names: "Enter" is typed as five letters.
void TmuxSession::SendLiteral(std::string text) { Tmux({"send-keys", "-t", kSession, "-l", text}); }

std::string TmuxSession::Capture() { return Tmux({"capture-pane", "-p", "-t", kSession}); }

std::string TmuxSession::CaptureWithAttributes() {
  return Tmux({"capture-pane", "-p", "-e", "-t", kSession});
}

bool TmuxSession::WaitForText(std::string text, std::chrono::milliseconds timeout) {
  // The capture has one line per screen row, so a text wrapped over two rows is not found.
  return PollUntil(timeout, [&] { return Capture().find(text) != std::string::npos; });
}

bool TmuxSession::WaitForTextUnlessEnded(std::string text, std::chrono::milliseconds timeout) {
  bool shown = false;
  PollUntil(timeout, [&] {
    shown = Capture().find(text) != std::string::npos;
    return shown || std::filesystem::exists(control_ / "exit_code");
  });
  // The poll also stops when the command ends, so its own result would not tell whether the text
  // was seen.
  return shown;
}

bool TmuxSession::WaitForTextGone(std::string text, std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&] { return Capture().find(text) == std::string::npos; });
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  std::optional<int> exit_code;
  PollUntil(timeout, [&] {
    if (auto code = ReadWhole(control_ / "exit_code")) exit_code = std::atoi(code->c_str());
    return exit_code.has_value();
  });
  return exit_code;
}

std::string TmuxSession::CapturedAfterExit() {
  WaitForExit();
  return Capture();
}

int TmuxSession::ProcessId(std::chrono::milliseconds timeout) {
  int process_id = 0;
  PollUntil(timeout, [&] {
    // The shell creates the file before echo fills it, so an empty one means polling on.
    if (auto pid = ReadWhole(control_ / "pid"); pid && !pid->empty()) process_id = std::atoi(pid->c_str());
    return process_id != 0;
  });
  return process_id;
}

std::string TmuxSession::SttyBefore() { return ReadWhole(control_ / "stty_before").value_or(""); }

// Written before exit_code, so it is complete once WaitForExit has returned a code.
std::string TmuxSession::SttyAfter() { return ReadWhole(control_ / "stty_after").value_or(""); }

std::string TmuxSession::PaneFormat(std::string format) {
  std::string value = Tmux({"display-message", "-p", "-t", kSession, format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitForPaneFormat(std::string format, std::string value,
                                    std::chrono::milliseconds timeout) {
  return PollUntil(timeout, [&] { return PaneFormat(format) == value; });
}

bool TmuxSession::WaitForFullScreen(std::chrono::milliseconds timeout) {
  return WaitForPaneFormat("#{alternate_on}", "1", timeout);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

// Call it after WaitForExit has returned a code, because the saved modes are read once, without
// waiting.
void ExpectTerminalRestored(TmuxSession& tmux) {
  // Missing records read as empty strings, and two of those would pass the comparison below.
  EXPECT_FALSE(tmux.SttyBefore().empty());
  EXPECT_EQ(tmux.SttyAfter(), tmux.SttyBefore());
  EXPECT_TRUE(tmux.WaitForPaneFormat("#{alternate_on}", "0")) << "the normal screen is back";
  EXPECT_TRUE(tmux.WaitForPaneFormat("#{cursor_flag}", "1")) << "the cursor shows";
}

}  // namespace zvk::e2e
