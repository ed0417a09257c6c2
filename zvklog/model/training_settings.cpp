/*
 * Turns the trainer's settings into name=value text and back, and keeps that text in a file.
 * Reading goes from the file's lines through ParseTrainingSettings to SetTrainingValue, which
 * checks one value and stores it. Writing goes from TrainingValue through TrainingSettingsLines to
 * a replacement of the whole file. Both directions find the switches through SwitchOf, while each
 * matches the number settings by name itself.
 */
#include "zvklog/model/training_settings.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "common/text_file.h"

namespace zvk {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text must be one decimal number within the range, ends included: for pitch, "550"
// passes while "299", "550Hz" and "+550" are refused. The result is written only on success.
bool ReadNumber(std::string_view text, const TrainingRange& range, long& out) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  if (value < range.low || value > range.high) return false;
  out = value;
  return true;
}

bool ReadSwitch(std::string_view text, bool& out) {
  if (text == "on") out = true;
  else if (text == "off") out = false;
  else return false;
  return true;
}

// Setting and showing a switch both look it up here. A new switch also needs its name in
// kTrainingNames, or it is never written to the file.
bool* SwitchOf(TrainingSettings& s, std::string_view name) {
  if (name == "qrn") return &s.qrn;
  if (name == "qsb") return &s.qsb;
  if (name == "qrm") return &s.qrm;
  if (name == "flutter") return &s.flutter;
  if (name == "lids") return &s.lids;
  if (name == "fill") return &s.fill;
  return nullptr;
}

// The number is checked as a long before it is narrowed, so the range has to fit the field's own
// type.
template <typename Number>
bool SetNumber(Number& field, std::string_view text, const TrainingRange& range) {
  long value = 0;
  if (!ReadNumber(text, range, value)) return false;
  field = static_cast<Number>(value);
  return true;
}

}  // namespace

bool SetTrainingValue(TrainingSettings& s, std::string_view name, std::string_view value) {
  // A switch name is settled here: "qrn=maybe" returns false with the flag untouched and never
  // reaches the number settings.
  if (bool* flag = SwitchOf(s, name)) return ReadSwitch(value, *flag);
  if (name == kActivityRange.name) return SetNumber(s.activity, value, kActivityRange);
  if (name == kPitchRange.name) return SetNumber(s.pitch, value, kPitchRange);
  if (name == kBandwidthRange.name) return SetNumber(s.bandwidth, value, kBandwidthRange);
  if (name == kMinutesRange.name) return SetNumber(s.minutes, value, kMinutesRange);
  if (name == kSeedRange.name) return SetNumber(s.seed, value, kSeedRange);
  return false;
}

std::string TrainingValue(const TrainingSettings& s, std::string_view name) {
  // SwitchOf hands out a pointer for writing, so it gets a copy and the caller's settings stay
  // const.
  TrainingSettings copy = s;
  if (bool* flag = SwitchOf(copy, name)) return *flag ? "on" : "off";
  if (name == "activity") return std::to_string(s.activity);
  if (name == "pitch") return std::to_string(s.pitch);
  if (name == "bandwidth") return std::to_string(s.bandwidth);
  if (name == "minutes") return std::to_string(s.minutes);
  if (name == "seed") return std::to_string(s.seed);
  return {};
}

TrainingSettingsRead ParseTrainingSettings(const std::vector<std::string>& lines) {
  TrainingSettingsRead read;
  for (const std::string& line : lines) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') continue;
    const auto equals = text.find('=');
    // The first '=' parts name from value and blanks around both are dropped, so " seed = 12 "
    // sets seed to 12. When a name comes twice, the last accepted line wins.
    const bool taken = equals != std::string_view::npos &&
                       SetTrainingValue(read.settings, Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)));
    if (!taken) read.refused.push_back(line);
  }
  return read;
}

std::vector<std::string> TrainingSettingsLines(const TrainingSettings& s) {
  std::vector<std::string> lines;
  for (std::string_view name : kTrainingNames) lines.push_back(std::string(name) + "=" + TrainingValue(s, name));
  return lines;
}

std::string ConditionsText(const TrainingSettings& s) {
  std::string text;
  // The fill switch is left out because it is a help to the operator, not a condition of the band.
  for (std::string_view name : {"qrn", "qsb", "qrm", "flutter", "lids"}) {
    if (TrainingValue(s, name) != "on") continue;
    if (!text.empty()) text += ',';
    text += name;
  }
  return text.empty() ? "none" : text;
}

bool SimulatesBand(const TrainingSettings& s) {
  return s.activity > 1 || s.qrn || s.qsb || s.qrm || s.flutter || s.lids;
}

namespace {

// Looks at the name itself without following a link. A failed query yields a type that is neither
// not_found nor regular, so the callers treat it as not plain.
std::filesystem::file_type TypeUnderName(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::symlink_status(file, error).type();
}

std::string NotPlainNotice(const std::filesystem::path& file) {
  return DisplayName(file) + " is not a plain file: trainer defaults used";
}

}  // namespace

TrainingSettingsFile ReadTrainingSettingsFile(const std::filesystem::path& file) {
  const auto type = TypeUnderName(file);
  if (type == std::filesystem::file_type::not_found) return {};
  if (type != std::filesystem::file_type::regular) return {{}, NotPlainNotice(file)};
  auto lines = ReadTextLines(file, kTrainingLineMax, kTrainingLinesMax);
  if (!lines) return {{}, DisplayName(file) + " cannot be read: trainer defaults used"};
  TrainingSettingsRead read = ParseTrainingSettings(*lines);
  TrainingSettingsFile result{read.settings, {}};
  // Refused lines do not spoil the rest: the accepted values stand, and the notice gives only the
  // number refused.
  if (!read.refused.empty())
    result.notice = DisplayName(file) + ": " + std::to_string(read.refused.size()) + " line(s) refused";
  return result;
}

std::string WriteTrainingSettingsFile(const std::filesystem::path& file, const TrainingSettings& s) {
  const auto type = TypeUnderName(file);
  if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular)
    return DisplayName(file) + " is not a plain file: settings not saved";
  // The file is built anew from the settings, so comments a user wrote into it are not carried
  // over.
  ReplaceFileDurably(file, TrainingSettingsLines(s));
  return {};
}

}  // namespace zvk
