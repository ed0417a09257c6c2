#pragma once
// The operating screen as start-up leaves it, for the tests, fuzzers and
// benchmarks that begin there: own call Q1OWN, room for the whole log, the
// character handler table, the screen drawn, and the first QSO cycle about
// to start as after a logged QSO.
#include <functional>

#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/model/run_state.h"

namespace zvk::testing {

// setup runs before the screen is drawn, to give the case its settings,
// index and log.
inline void StartOperating(RunState& st, const std::function<void(RunState&)>& setup = {}) {
  st.settings.OwnCall = "Q1OWN";
  st.startup.QsoCapacity = kMaxQsoCapacity;
  if (setup) setup(st);
  InitCharHandlers(st);
  DrawOperatingScreen(st);
  st.operating.EndCode = kQsoLog;
}

}  // namespace zvk::testing
