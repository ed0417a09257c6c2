#pragma once
// Small helpers for the log-file tests: the QSO being entered, and the QSOs
// a log file holds, compared by what was worked (not by the score columns).
#include <string>
#include <vector>

#include "support/harness.h"

#include "zvklog/model/run_state.h"

namespace zvk::testing {

struct QsoInput {
  std::string call;
  std::string sent;
  std::string received;
  int band = 4;
  int mode = 1;
  std::string hour = "12";
  std::string minute = "00";
};

// Puts the QSO into the working fields, as the entry fields leave it.
void EnterQso(RunState& st, const QsoInput& q);

// A fresh station after the memory check, own call Q1OWN, on 2003-04-26.
void SetUpStation(RunState& st, const std::string& own_call = "Q1OWN");

// One text per QSO line: band, mode, date, time, call, sent and received.
std::vector<std::string> WorkedQsos(const std::vector<std::string>& lines);

// Only the QSO lines of a file.
std::vector<std::string> QsoLines(const std::vector<std::string>& lines);

}  // namespace zvk::testing
