#pragma once
// All state of one run of zvklog: one plain struct per area, and the
// platform it runs on. A test builds a fresh RunState for every run.
#include "zvklog/model/keyer_state.h"
#include "zvklog/model/message_table.h"
#include "zvklog/model/entry_state.h"
#include "zvklog/model/key_service.h"
#include "zvklog/model/operating_state.h"
#include "zvklog/model/logging_state.h"
#include "zvklog/model/net_state.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/rig_state.h"
#include "zvklog/model/scoring_state.h"
#include "ui/ui.h"
#include "zvklog/model/date_time.h"
#include "zvklog/model/settings.h"
#include "zvklog/model/startup_state.h"
#include "zvklog/model/training_state.h"

namespace zvk {

struct RunState {
  explicit RunState(platform::Platform& p) : ui(p) {}
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  ui::Ui ui;
  ContestSettings settings;
  StartupState startup;
  DateTimeState datetime;
  EntryState entry;
  OperatingState operating;
  QsoLog log;
  LoggingState logging;
  ScoringState scoring;
  KeyerState keyer;
  MessageTable messages;
  RigState rig;
  TrainingState training;
  NetState net;
  // Handed over by the operating loop before it runs.
  KeyService keys;

  screen::TextScreen& screen() { return ui.screen; }
  platform::Platform& platform() { return ui.platform; }
};

// How the run is used, asked in many places.
inline bool IsCw(const RunState& st) { return st.settings.OperatingMode == kCw; }
inline bool IsWriteLog(const RunState& st) { return st.settings.Mode == LoggingMode::WriteLog; }
inline bool IsTraining(const RunState& st) { return st.settings.Mode == LoggingMode::Training; }
inline bool OperatingOrTraining(const RunState& st) { return !IsWriteLog(st); }
inline bool IsQuib(const RunState& st) { return st.keyer.Style == KeyboardStyle::Quib; }

}  // namespace zvk
