#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zvk {

inline constexpr std::size_t kRequestQueueMax = 10;
inline constexpr int kSpeedStepCount = 25;
// Morse table entries by code index (character code - 33), 1 to 89.
inline constexpr int kMorseIndexMax = 89;

enum class KeyboardStyle : std::uint8_t { Quib, Velm };
enum class CqMode : std::uint8_t { Cq, Search };

// One Morse unit, with its fraction: the deadlines are not whole milliseconds.
using MorseUnit = std::chrono::nanoseconds;

// What the status area shows of a transmission.
struct TransmitShown {
  bool shown = false;    // the status area shows a transmission
  bool yielded = false;  // a notice took the status area until the transmission ends
  std::string text;      // what goes out, as shown
  std::size_t keyed = 0; // how much of the text is keyed
  bool queue_refused = false;   // an eleventh request was refused
  bool real_time_told = false;  // the keyer said it has no real-time priority
};

// The keyer's switches and the send logic's state that lives for the run.
// Through TrainerCue the operator's keys and the contest trainer talk: the
// keys set what the operator has just sent (the odd values and 8), the
// trainer answers it and sets what its station has sent (the even values).
enum TrainerCueValue : int {
  kCueNothing = 0,            // nothing to answer
  kCueCq = 1,                 // the operator called CQ or asked for the call sign
  kCueStationCall = 2,        // the station sent its call, or asked for the report again
  kCueCallAndReport = 3,      // the operator sent the station's call with the report
  kCueStationExchange = 4,    // the station sent its report and exchange, or called QRZ
  kCueOwnCall = 5,            // the operator sent the own call to a station calling CQ
  kCueStationAnswer = 6,      // the station answered with report and exchange, or asked for the exchange again
  kCueExchangeOrTu = 7,       // the operator sent the exchange or a TU
  kCueLogged = 8,             // the QSO was logged, or the dupe message was sent
};

// The requests that are no message slot: Enter's action and the double quote.
inline constexpr std::uint8_t kEnterRequest = 10;
inline constexpr std::uint8_t kDoubleQuoteRequest = 26;

struct KeyerState {
  // Request codes queued by keys pressed while a message is sent.
  std::vector<std::uint8_t> RequestQueue;
  bool StopSending = false;
  bool SideToneOn = true;
  bool AutoCqRunning = false;
  bool KeyboardSending = false;  // Alt+K's mode is on
  KeyboardStyle Style = KeyboardStyle::Velm;
  CqMode Cq = CqMode::Search;
  // What the operator has just sent, for the contest trainer (TrainerCueValue).
  int TrainerCue = kCueNothing;
  bool HalfBaudFlag = false;

  // Each entry "1" for a dot and "3" for a dash, in sending order; empty for
  // a character that sends only a pause. Index 0 is unused.
  std::array<std::string, kMorseIndexMax + 1> MorseTable;
  // The unit of each speed step 1 to 25 (index 0 unused), and the delays
  // derived from the calibration factor: on an exact clock (factor 120)
  // each is what its label says.
  std::array<MorseUnit, kSpeedStepCount + 1> DotTable{};
  std::chrono::nanoseconds PttDelay{std::chrono::milliseconds(25)};
  int AutoCqPauseSeconds = 2;
  std::chrono::nanoseconds AutoCqPausePass{std::chrono::milliseconds(20)};  // one of the pause's 100 passes

  // The message being sent: its speed step (the speed marks change it) and
  // the instant its next element begins.
  int MessageSpeed = 14;
  platform::MonoTime SendCursor{};
  // The state the edges queued so far leave the line in from SendCursor
  // on: PTT while it is held for what follows at once.
  platform::LineState LineAtSendCursor = platform::LineState::Idle;
  bool SendPollsKeys = false;

  // The keying port lost while keying: whether its mark is shown, and when
  // the idle wait tries it again.
  bool KeyingMarkShown = false;
  platform::MonoTime NextKeyingTry{};

  TransmitShown Transmit;
};

}  // namespace zvk
