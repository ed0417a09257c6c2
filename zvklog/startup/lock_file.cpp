/*
 * Takes, judges and releases the lock file by the process identity written in it. Of gathers that
 * identity from /proc and the host name, Text writes it as one line and Parse reads it back. A
 * start that finds the file already there has HasEnded compare the named process with what runs
 * now, and removes the file only if that process is gone or, when told so, if it names none.
 */
#include "zvklog/startup/lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/exits.h"
#include "common/text_file.h"

namespace zvk {
namespace {

constexpr std::size_t kLockLineMax = 255;

std::string FirstLineOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// A process's state and start time from its /proc stat line, or nullopt
// when no process of that number runs. The name in parentheses may hold
// blanks and parentheses itself: the fields start after the last ")".
struct ProcessState {
  char state = '?';
  std::string start_time;
};
std::optional<ProcessState> StateOf(const std::string& pid) {
  const std::string line = FirstLineOf("/proc/" + pid + "/stat");
  const std::size_t end_of_name = line.rfind(')');
  if (end_of_name == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(end_of_name + 1));
  std::vector<std::string> after_name;
  for (std::string field; fields >> field;) after_name.push_back(field);
  // The state is field 3 of the line, the start time field 22.
  constexpr std::size_t kStartTime = 22 - 3;
  // Counted from field 3, field 22 has index 19, so a line with fewer than 20 words after the name
  // is refused.
  if (after_name.size() <= kStartTime || after_name[0].empty()) return std::nullopt;
  return ProcessState{after_name[0][0], after_name[kStartTime]};
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "-";
  std::string host(name);
  // The identity is one line of blank-separated words.
  for (char& ch : host)
    if (ch == ' ' || ch == '\n' || ch == '\r') ch = '_';
  return host.empty() ? "-" : host;
}

}  // namespace

// A part that cannot be read becomes "-", so the line keeps the four words Parse asks for.
ProcessIdentity ProcessIdentity::Of(long pid) {
  const auto state = StateOf(std::to_string(pid));
  const std::string boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
  return {pid, state ? state->start_time : "-", boot.empty() ? "-" : boot, HostName()};
}

ProcessIdentity ProcessIdentity::Own() { return Of(::getpid()); }

std::string ProcessIdentity::Text() const {
  return std::to_string(pid) + " " + start_time + " " + boot_id + " " + host;
}

std::optional<ProcessIdentity> ProcessIdentity::Parse(const std::string& text) {
  std::istringstream words(text);
  ProcessIdentity p;
  std::string rest;
  // Fewer or more than four words, or a number below 1, name no process; kill would take 0 or a
  // negative number as a group of processes.
  if (!(words >> p.pid >> p.start_time >> p.boot_id >> p.host) || (words >> rest) || p.pid <= 0)
    return std::nullopt;
  return p;
}

// The order matters: boots compare only on the same host, and process numbers only within the same
// boot.
bool HasEnded(const ProcessIdentity& process) {
  const ProcessIdentity own = ProcessIdentity::Own();
  if (process.host != own.host) return false;
  if (process.boot_id != own.boot_id) return true;
  // Without /proc the start time cannot be compared; signal 0 only asks whether the number exists,
  // and a refusal such as EPERM means it does.
  if (own.start_time == "-") return ::kill(static_cast<pid_t>(process.pid), 0) != 0 && errno == ESRCH;
  const auto state = StateOf(std::to_string(process.pid));
  return !state || state->state == 'Z' || state->state == 'X' || state->start_time != process.start_time;
}

LockFileAttempt TryTakeLockFile(const std::filesystem::path& file, bool take_unreadable,
                                std::optional<ProcessIdentity>& holder) {
  // A second round follows the removal of a lock file whose process ended.
  for (int round = 0; round < 2; ++round) {
    int fd;
    do {
      fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      ::close(fd);
      // Until this line is written the file is empty, and another start reads no holder from it.
      AppendLinesDurably(file, {ProcessIdentity::Own().Text()});
      return LockFileAttempt::Taken;
    }
    if (errno == EACCES || errno == EROFS || errno == EPERM) return LockFileAttempt::Unwritable;
    if (errno != EEXIST) ThrowIoError("create", std::string(kLockFileName));
    const auto lines = ReadTextLines(file, kLockLineMax, 1);
    holder = lines && !lines->empty() ? ProcessIdentity::Parse(lines->front()) : std::nullopt;
    // A named holder counts until its process has ended, whatever take_unreadable says; the flag
    // decides only for a file without a readable identity.
    if (holder ? !HasEnded(*holder) : !take_unreadable) return LockFileAttempt::Held;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) ThrowIoError("remove", std::string(kLockFileName));
  }
  return LockFileAttempt::Held;
}

void ReleaseLockFile(const std::filesystem::path& file) {
  const auto lines = ReadTextLines(file, kLockLineMax, 1);
  if (!lines || lines->empty()) return;
  // The whole identity is compared, so a file that now names another run stays.
  if (ProcessIdentity::Parse(lines->front()) == ProcessIdentity::Own()) ::unlink(file.c_str());
}

}  // namespace zvk
