#pragma once
// The threads that must keep time (the transmitter, the audio thread): they
// ask for SCHED_FIFO and a 1 ns timer slack, and run as ordinary threads
// where that is refused. They take none of the process's signals (those go
// to the program thread, whose handlers restore the terminal and release
// the line), but a fault of their own still reaches the crash handler.
#include <functional>
#include <thread>

namespace zvk::platform::posix {

// Thread priorities: the transmitter above the audio thread, both below
// the kernel's own threads (50).
inline constexpr int kTransmitterPriority = 20;
inline constexpr int kAudioPriority = 15;

// Starts body on such a thread; body learns whether real-time was granted.
std::thread StartTimeKeepingThread(int priority, std::function<void(bool real_time)> body);

}  // namespace zvk::platform::posix
