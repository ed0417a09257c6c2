#pragma once
// All state of one run of zvklog: one plain struct per area, and the
// platform it runs on. A test builds a fresh Station for every run.
#include "zvklog/cw/keyer_state.h"
#include "zvklog/cw/message_table.h"
#include "zvklog/entry/entry_state.h"
#include "zvklog/entry/operating_state.h"
#include "zvklog/log/logging_state.h"
#include "zvklog/log/qso_log.h"
#include "zvklog/rig/rig_state.h"
#include "zvklog/scoring/scoring_state.h"
#include "ui/ui.h"
#include "zvklog/datetime/date_time.h"
#include "zvklog/startup/settings.h"
#include "zvklog/startup/startup_state.h"

namespace zvk {

struct Station {
  explicit Station(platform::Platform& p) : ui(p) {}
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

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

  screen::TextScreen& screen() { return ui.screen; }
  platform::Platform& platform() { return ui.platform; }
};

}  // namespace zvk
