#include "zvklog/model/config.h"

#include <algorithm>

#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/model/station_files.h"
#include "zvklog/model/setting_values.h"

namespace zvk {
namespace {

// The characters from..from+count-1 of a padded line read as a number; a
// blank or garbled field reads as 0.
long NumberAt(const std::string& line, std::size_t from, std::size_t count) {
  return NumberOrZero(Copy(line, from, count));
}

bool InRange(long value, long low, long high) { return value >= low && value <= high; }

// Own call: a line that holds a call sign the Station dialog would take;
// anything else (a blank or control character inside, a "/" at an end, a
// short line) counts as no call, as the station's files are named after it.
int ApplyOwnCallLine(const std::string& line, ContestSettings& s) {
  auto call = StoredCallSign(line);
  if (!call) return 0;
  s.OwnCall = *call;
  return 1;
}

// Band, operating mode, logging mode, keying port, category: single digits,
// the category one or two.
int ApplyModesLine(std::string line, ContestSettings& s) {
  line += std::string(6, ' ');
  int taken = 0;
  if (long band = NumberAt(line, 1, 1); InRange(band, 1, 6)) s.Band = static_cast<int>(band);
  if (long mode = NumberAt(line, 2, 1); InRange(mode, kCw, kSsb))
    s.OperatingMode = static_cast<int>(mode);
  if (long logging = NumberAt(line, 3, 1); InRange(logging, 1, 3)) {
    s.Mode = static_cast<LoggingMode>(logging);
    ++taken;
  }
  if (long port = NumberAt(line, 4, 1); InRange(port, 1, kPortNone)) {
    s.KeyingPortChoice = static_cast<int>(port);
    ++taken;
  }
  long category = line[5] == ' ' ? NumberAt(line, 5, 1) : NumberAt(line, 5, 2);
  if (InRange(category, 1, 15)) {
    s.CategoryIndex = static_cast<int>(category);
    ++taken;
  }
  return taken;
}

// Cut characters, speed step, PTT delay, calibration factor.
void ApplyKeyingLine(std::string line, ContestSettings& s) {
  line += std::string(7, ' ');
  if (std::string_view("0OT").find(line[0]) != std::string_view::npos) s.CutZero = line[0];
  if (std::string_view("1A").find(line[1]) != std::string_view::npos) s.CutOne = line[1];
  if (std::string_view("9N").find(line[2]) != std::string_view::npos) s.CutNine = line[2];
  long speed = NumberAt(line, 4, 2);
  s.SpeedStep = InRange(speed, 1, 25) ? static_cast<int>(speed) : 14;
  s.TrainerSpeedStep = std::min(s.SpeedStep + 5, 25);
  // A blank or garbled field reads as 0 and so sets no delay; a negative
  // one is out of range and keeps the delay.
  if (long ptt = NumberAt(line, 6, 3); InRange(ptt, 0, 1000)) s.PttDelayMs = static_cast<int>(ptt);
  if (long factor = NumberAt(line, 9, 3); InRange(factor, 1, 250)) {
    s.CalibrationFactor = static_cast<int>(factor);
    s.CalibrationFromFile = true;
  }
}

// value as exactly width digits. A value that does not fit is written as
// the largest one that does, which every reader refuses, rather than as
// digits that read back as another, acceptable value.
std::string Digits(long value, std::size_t width) {
  long largest = 1;
  for (std::size_t i = 0; i < width; ++i) largest *= 10;
  return ZeroPad(std::clamp(value, 0L, largest - 1), width);
}

}  // namespace

int ApplyConfigLines(const std::vector<std::string>& lines, ContestSettings& settings) {
  int taken = 0;
  if (lines.size() >= 1) taken += ApplyOwnCallLine(lines[0], settings);
  if (lines.size() >= 2) taken += ApplyModesLine(lines[1], settings);
  // Line 3, the sent number, is written for the operator's eyes only.
  if (lines.size() >= 4) ApplyKeyingLine(lines[3], settings);
  return taken;
}

std::vector<std::string> ConfigLines(const ContestSettings& s) {
  std::string modes = Digits(s.Band, 1) + Digits(s.OperatingMode, 1) +
                      Digits(static_cast<int>(s.Mode), 1) + Digits(s.KeyingPortChoice, 1) +
                      (s.CategoryIndex >= 10 ? Digits(s.CategoryIndex, 2) : Digits(s.CategoryIndex, 1));
  std::string keying = std::string{s.CutZero, s.CutOne, s.CutNine} + Digits(s.SpeedStep, 2) +
                       Digits(s.PttDelayMs, 3) + Digits(s.CalibrationFactor, 3);
  return {s.OwnCall, modes, s.SentNumber, keying};
}

void LoadConfig(RunState& st) {
  std::optional<std::vector<std::string>> lines;
  try {
    lines = ReadTextLines(FolderFile(st, kConfigFileName), kConfigLineMax, kConfigLines);
  } catch (const IoError&) {
    // An unreadable file is treated as a missing one: the defaults stay.
    return;
  }
  if (!lines) return;
  st.startup.LoadedValueCount += ApplyConfigLines(*lines, st.settings);
}

void SaveConfig(RunState& st) { ReplaceFileDurably(FolderFile(st, kConfigFileName), ConfigLines(st.settings)); }

}  // namespace zvk
