/*
 * Gives the cabadif tests their runs and sample logs: keys are scripted first, then a new
 * Converter works through them on the fake platform, and the text builders supply log lines for it
 * to read.
 */
#include "cabadif/cabadif_harness.h"

#include "common/text.h"

namespace zvk::testing {

RunResult CabadifHarness::Run(const std::function<void(cabadif::Converter&)>& body) {
  // The folder and the fake platform belong to the harness, so a second run meets the files that
  // the first one left.
  converter_ = std::make_unique<cabadif::Converter>(fake.platform);
  return RunToEnd([&] { body(*converter_); });
}

RunResult CabadifHarness::RunProgram() {
  return Run([](cabadif::Converter& c) { cabadif::RunCabadif(c); });
}

RunResult CabadifHarness::Convert(std::string_view typed_name) {
  Type(typed_name).Press(Key::Enter).Press(Key::Space);
  return RunProgram();
}

std::vector<std::string> LogWithControlCharacters() {
  return {"START-OF-LOG: 2.0", "CONTEST: ZVK\x1b[1m-CONTEST\x07",
          Field("QSO: 14000 CW 2003-04-26 1234 Q1OWN\x1b 599 001\x1f Q2ABC\x7f 599 002\x01\x02\t", 91),
          "END-OF-LOG:"};
}

// The widths add up to 91 only because "599 " and "59  " are both four characters, which keeps the
// columns after them in place in either mode.
std::string ZvklogQsoLine(const ZvklogQso& q) {
  std::string report = q.mode == "CW" ? "599 " : "59  ";
  return "QSO: " + Field(q.frequency, 5) + " " + Field(q.mode, 2) + " " + Field(q.date, 10) + " " +
         Field(q.time, 4) + " " + Field(q.own_call, 11) + "  " + report + Field(q.sent, 8) + " " +
         Field(q.call, 11) + "  " + report + Field(q.received, 8) + "  " + Field(q.points, 2) +
         "  " + Field(q.mult, 4);
}

std::vector<std::string> ZvklogHeader() {
  return {"START-OF-LOG: 2.0",   "CONTEST: ZVK-CONTEST",       "CALLSIGN: Q1OWN",
          "CATEGORY: SINGLE-OP", "NAME: Ivan Petrov",          "ADDRESS: Box 1",
          "CREATED-BY: zvklog",  "SOAPBOX: a fine contest"};
}

}  // namespace zvk::testing
