// The configuration file reader on arbitrary bytes: whatever the file holds,
// every setting stays within the range its users rely on, and the own call,
// which names the station's files, is a call sign or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text_file.h"
#include "zvklog/model/config.h"
#include "zvklog/model/setting_values.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zvk::ContestSettings s;
  int taken = zvk::ApplyConfigLines(zvk::SplitTextLines(bytes, zvk::kConfigLineMax), s);
  auto in = [](long v, long low, long high) { return v >= low && v <= high; };
  bool sound = in(taken, 0, 4) && (s.OwnCall.empty() || zvk::IsCallSign(s.OwnCall)) && in(s.Band, 1, 6) &&
               in(s.OperatingMode, 1, 2) && in(static_cast<int>(s.Mode), 1, 3) &&
               in(s.KeyingPortChoice, 1, 7) && in(s.CategoryIndex, 1, 15) &&
               std::string_view("0OT").find(s.CutZero) != std::string_view::npos &&
               std::string_view("1A").find(s.CutOne) != std::string_view::npos &&
               std::string_view("9N").find(s.CutNine) != std::string_view::npos &&
               in(s.SpeedStep, 1, 25) && in(s.TrainerSpeedStep, 1, 25) && in(s.PttDelayMs, 0, 1000) &&
               in(s.CalibrationFactor, 1, 250);
  if (!sound) std::abort();
  // What the writer makes of the values reads back as the same values.
  zvk::ContestSettings again;
  zvk::ApplyConfigLines(zvk::ConfigLines(s), again);
  if (zvk::ConfigLines(again) != zvk::ConfigLines(s)) std::abort();
  return 0;
}
