#pragma once
// Reads the terminal on a thread of its own the moment bytes arrive and
// stamps each read with its time, so the key decoder sees when the bytes
// really came however long the program was busy: a burst typed ahead keeps
// its bytes together and a real pause keeps its gap. The reads wait in a
// queue for the main thread, which an eventfd wakes.
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/term/key_decoder.h"

namespace zvk::platform::term {

class TerminalReader {
 public:
  // Starts reading fd. The thread takes no signals but the crash signals of
  // its own faults, so every other signal goes to the main thread as before.
  explicit TerminalReader(int fd);
  ~TerminalReader();
  TerminalReader(const TerminalReader&) = delete;
  TerminalReader& operator=(const TerminalReader&) = delete;

  // Ends the reading and joins the thread. Safe to call twice.
  void Stop();

  // Readable when reads are waiting or the reading has ended.
  int wake_fd() const { return wake_fd_; }

  struct Taken {
    MonoTime now;   // no byte that came before it is left behind
    int error = 0;  // errno once the terminal failed or went away
  };
  // Feeds every read since the last call, with its time, to the decoder;
  // bytes the terminal holds unread are waited for (the reader takes them
  // at once). Rethrows what ended the reading thread.
  Taken TakeInto(KeyDecoder& decoder);

 private:
  struct Read {
    std::string bytes;
    MonoTime arrived;
  };
  // The thread: reads until stopped; an exception it meets (no memory
  // for a read) goes to the main thread.
  void Run();
  void ReadUntilStopped();
  void Deliver(std::string_view bytes);
  void End(int error);
  // Bytes have come that the thread has not read yet.
  bool BytesWaitUnread();

  int fd_;
  int wake_fd_ = -1;
  int stop_fd_ = -1;
  std::mutex mutex_;
  std::vector<Read> queue_;  // guarded by mutex_
  int error_ = 0;            // guarded by mutex_
  std::exception_ptr failure_;  // guarded by mutex_
  std::thread thread_;
};

}  // namespace zvk::platform::term
