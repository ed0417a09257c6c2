#include "platform/keying/port_guardian.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace zvk::platform::keying {
namespace {

// The two messages, each of two bytes: hold the descriptor that comes with
// it and its idle value; let go of the one held.
constexpr char kGuard = 'G', kForget = 'F';

// The guardian's end of the socket pair, once it has closed what it inherited.
constexpr int kGuardianSocket = 3;

void LetGo(int& held) {
  if (held >= 0) close(held);
  held = -1;
}

struct Message {
  char kind = 0;  // kGuard, kForget, or 0 once zvklog's end is closed
  unsigned char idle_value = 0;
  int fd = -1;  // the descriptor that came with it
};

// One message's two bytes and room for one descriptor, as sendmsg and
// recvmsg take them.
struct Envelope {
  char bytes[2] = {};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  iovec part{bytes, sizeof bytes};
  msghdr header{};
  Envelope() {
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
  }
  Envelope(const Envelope&) = delete;
  Envelope& operator=(const Envelope&) = delete;
};

Message Receive(int socket) {
  Message received;
  Envelope envelope;
  ssize_t n;
  do {
    n = recvmsg(socket, &envelope.header, MSG_CMSG_CLOEXEC);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return received;
  for (cmsghdr* c = CMSG_FIRSTHDR(&envelope.header); c; c = CMSG_NXTHDR(&envelope.header, c))
    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS) std::memcpy(&received.fd, CMSG_DATA(c), sizeof(int));
  received.kind = envelope.bytes[0] == kGuard && received.fd >= 0 ? kGuard : kForget;
  received.idle_value = static_cast<unsigned char>(envelope.bytes[1]);
  return received;
}

// The guardian's whole life: it holds the port it is given until zvklog's
// end of the socket reads end-of-file, then idles and releases it. It ignores
// the signals a terminal sends its process group (a hang-up ends zvklog
// through its own handlers, and the guardian must outlive it).
[[noreturn]] void Guardian(int socket) {
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(s, SIG_IGN);
  prctl(PR_SET_NAME, "zvklog-guard", 0, 0, 0);
  // Nothing of zvklog's but the socket: no terminal, no device, no pipe
  // whose end-of-file another process waits for.
  if (socket != kGuardianSocket) {
    dup2(socket, kGuardianSocket);
    close(socket);
  }
  close_range(kGuardianSocket + 1, ~0U, 0);
  const int null = open("/dev/null", O_RDWR);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, fd);
  if (null > STDERR_FILENO) close(null);

  int held = -1;
  unsigned char idle_value = 0;
  for (Message m = Receive(kGuardianSocket); m.kind != 0; m = Receive(kGuardianSocket)) {
    LetGo(held);
    if (m.kind == kGuard) {
      held = m.fd;
      idle_value = m.idle_value;
    } else {
      LetGo(m.fd);
    }
  }
  if (held >= 0) {
    ioctl(held, PPWCONTROL, &idle_value);
    ioctl(held, PPRELEASE);
    close(held);
  }
  _exit(0);
}

}  // namespace

PortGuardian::PortGuardian() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return;
  const pid_t pid = fork();
  if (pid == 0) Guardian(ends[1]);
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return;
  }
  socket_ = ends[0];
  pid_ = pid;
}

PortGuardian::~PortGuardian() {
  if (socket_ >= 0) close(socket_);
  if (pid_ > 0)
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

void PortGuardian::Guard(int fd, unsigned char idle_value) {
  if (socket_ < 0) return;
  Envelope envelope;
  envelope.bytes[0] = kGuard;
  envelope.bytes[1] = static_cast<char>(idle_value);
  cmsghdr* c = CMSG_FIRSTHDR(&envelope.header);
  c->cmsg_level = SOL_SOCKET;
  c->cmsg_type = SCM_RIGHTS;
  c->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
  // A guardian that is gone (killed by hand) guards nothing: keying goes on.
  while (sendmsg(socket_, &envelope.header, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

void PortGuardian::Forget() {
  if (socket_ < 0) return;
  const char message[2] = {kForget, 0};
  while (send(socket_, message, sizeof message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
  }
}

}  // namespace zvk::platform::keying
