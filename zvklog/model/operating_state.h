#pragma once
#include <optional>
#include <string>

#include "zvklog/model/simulated_station.h"

namespace zvk {

// How the current QSO ends.
enum QsoEndCode : int { kQsoRunning = 0, kQsoRestart = 1, kQsoClear = 2, kQsoLog = 3 };

// What belongs to one QSO and survives its restarts.
struct QsoContext {
  int QsoSendCount = 0;
  SimulatedStation Simulated;
};

// The entry fields of one QSO as the operator left them.
struct TypedQso {
  std::string call;
  std::string exchange;
  int active_field = 1;
  int cursor = 1;
  bool auto_fill_exchange = true;
};

// The operating state of the per-QSO cycle and the displays of the operating screen.
struct OperatingState {
  int EndCode = kQsoLog;
  int BandModeColumn = 0;
  QsoContext Qso;
  // A QSO the operator ended while the message that ends it goes out (and,
  // once logged, until it is stored), and the next QSO's fields typed
  // meanwhile, which the next QSO starts with.
  std::optional<TypedQso> EndedQso;
  std::optional<TypedQso> NextQso;
  // Display state of the operating screen.
  bool HelpShown = false;
  int HelpPage = 0;
  std::string KnownExchange;
  bool KnownExchangeFound = false;
  std::string KnownMemberNumber;
  // Clock state: the last shown hour, minute and second (73: none yet).
  int ShownHour = 73, ShownMinute = 73, ShownSecond = 73;
};

}  // namespace zvk
