#pragma once
// Runs cabadif on the fake platform in a temporary folder: a key script with
// virtual times, then the screen, the files and the exit are looked at.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cabadif/cabadif.h"
#include "support/harness.h"

namespace zvk::testing {

class CabadifHarness : public KeyScript<CabadifHarness> {
 public:
  TempFolder folder;
  platform::fake::FakePlatform fake{folder.path()};

  // Runs body (by default the whole program) on a fresh Converter until it
  // ends or the script runs out. The Converter stays for the assertions.
  RunResult Run(const std::function<void(cabadif::Converter&)>& body);
  RunResult RunProgram();
  // Types the name and Enter, then runs the program; a key is left for a
  // message that waits for one.
  RunResult Convert(std::string_view typed_name);

  cabadif::Converter& converter() { return *converter_; }
  const screen::TextScreen& screen() const { return converter_->ui.screen; }

 private:
  std::unique_ptr<cabadif::Converter> converter_;
};

// A QSO line laid out by columns as zvklog writes it: 91 characters.
struct ZvklogQso {
  std::string frequency = "14000";  // 5 characters, " 1800" on 160 m
  std::string mode = "CW";          // "CW" or "PH"
  std::string date = "2003-04-26";
  std::string time = "1234";
  std::string own_call = "Q1OWN";
  std::string sent = "001";
  std::string call = "Q2ABC";
  std::string received = "002";
  std::string points = " 2";  // " 2", " 5", "10" or " -"
  std::string mult = "    ";
};
std::string ZvklogQsoLine(const ZvklogQso& q);

// A log whose contest line ("ZVK", ESC "[1m-CONTEST", BEL) and whose one
// QSO line (Q2ABC on 14000 kHz, 2003-04-26 1234, serials 001 and 002) hold
// ESC, DEL and other control bytes beside their fields (a CR alone ends a
// line).
std::vector<std::string> LogWithControlCharacters();

// The header lines zvklog writes before the QSO lines.
std::vector<std::string> ZvklogHeader();

}  // namespace zvk::testing
