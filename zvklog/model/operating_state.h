#pragma once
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

// The operating state of the per-QSO cycle and the displays of the operating screen.
struct OperatingState {
  int EndCode = kQsoLog;
  int BandModeColumn = 0;
  QsoContext Qso;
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
