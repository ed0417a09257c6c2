#pragma once
// cabadif: converts a Cabrillo log of the current folder into ADIF.
#include "screen/ui.h"

namespace zvk::cabadif {

// All state of one run of cabadif.
struct Converter {
  explicit Converter(platform::Platform& p) : ui(p) {}
  screen::Ui ui;
};

// Runs the converter; ends only by throwing ProgramExit or IoError.
[[noreturn]] void RunCabadif(Converter& c);

}  // namespace zvk::cabadif
