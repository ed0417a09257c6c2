#pragma once
// A station ready to key: the Morse table, exact timing and a message set.
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

// An OPERATING station on 14 MHz CW with an exact clock and a message set
// whose texts tell them apart when decoded.
inline void ReadyStation(RunState& st) {
  InitMorseTable(st);
  st.settings.CalibrationFactor = 120;  // an exact clock
  ApplyCalibration(st, st.settings.CalibrationFactor);
  MessageSlotToEdit(st, 1) = "CQ $ TEST";
  MessageSlotToEdit(st, 2) = "599 #";
  MessageSlotToEdit(st, 3) = "AGN";
  MessageSlotToEdit(st, 4) = "DE $";
  MessageSlotToEdit(st, 5) = "NR?";
  MessageSlotToEdit(st, 8) = "QSO B4";
  MessageSlotToEdit(st, 10) = "CQ $ TEST";
  MessageSlotToEdit(st, 11) = "TU";
  MessageSlotToEdit(st, 21) = "@ 599 #";
  MessageSlotToEdit(st, 22) = "TU $";
  MessageSlotToEdit(st, 23) = "R TU";
  st.settings.SentNumber = "001";
  st.settings.CutZero = '0';
}

}  // namespace zvk::testing
