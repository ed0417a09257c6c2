// Reads arbitrary bytes as the existing log of the own call: the header
// reader must keep every value within its maximum and to the characters its
// dialog accepts, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"
#include "zvklog/log/existing_log.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/setting_values.h"
#include "zvklog/model/run_state.h"
#include "zvklog/model/station_files.h"

namespace {


void Require(bool condition) {
  if (!condition) std::abort();
}

// The header keys, so that random input reaches every one of them: with an
// odd first byte, each line's first byte picks a key to stand in its place.
constexpr const char* kKeys[] = {"CONTEST: ", "CALLSIGN: ", "ZVK-NUMBER: ", "SECTION (RDA): ",
                                 "CATEGORY: ", "NAME: ", "E-MAIL: ", "ADDRESS: ", "CLUB: ",
                                 "QSO: "};

std::string WithHeaderKeys(std::string_view input) {
  std::string out;
  bool line_start = true;
  for (std::size_t i = 1; i < input.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(input[i]);
    if (line_start && byte % 16 < std::size(kKeys)) {
      out += kKeys[byte % 16];
    } else {
      out += static_cast<char>(byte);
    }
    line_start = byte == '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const zvk::testing::TempFolder folder(zvk::testing::TempFolder::Place::InMemory);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes = (size > 0 && data[0] % 2 == 1) ? WithHeaderKeys(input) : std::string(input);
  {
    std::ofstream log(folder.path() / "Q1OWN.LOG", std::ios::binary | std::ios::trunc);
    log.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  zvk::platform::fake::FakePlatform fake(folder.path());
  zvk::RunState st(fake.platform);
  st.settings.OwnCall = "Q1OWN";
  zvk::CheckExistingLog(st);

  const zvk::ContestSettings& s = st.settings;
  Require(st.startup.ExistingLogFound);
  Require(st.startup.LoadedValueCount >= 1);
  Require(zvk::LogBaseName(s.OwnCall) == "Q1OWN" && s.OwnCall.size() <= zvk::kOwnCallMax);
  Require(s.MemberNumber.size() <= zvk::kMemberNumberMax);
  Require(s.SentNumber.size() <= zvk::kSentNumberMax);
  Require(s.SentNumber.empty() == !s.IsMember);
  Require(s.Category.size() <= zvk::kCategoryMax);
  for (const std::string& text : {s.Rda, s.Name, s.Email, s.Club, st.logging.ContestName})
    Require(text.size() <= zvk::kEntrantTextMax);
  for (const auto& line : s.Address) Require(line.size() <= zvk::kEntrantTextMax);
  // Only what the dialogs would have taken.
  using zvk::HoldsOnly;
  Require(zvk::IsCallSign(s.OwnCall));
  Require(HoldsOnly(s.MemberNumber, zvk::IsDigitChar) && HoldsOnly(s.Rda, zvk::IsRdaChar) &&
          HoldsOnly(s.Name, zvk::IsNameChar) && HoldsOnly(s.Email, zvk::IsEmailChar));
  for (const std::string& text : {s.Category, s.Club, st.logging.ContestName})
    Require(HoldsOnly(text, zvk::IsPlainTextChar));
  for (const auto& line : s.Address) Require(HoldsOnly(line, zvk::IsAddressChar));
  return 0;
}
