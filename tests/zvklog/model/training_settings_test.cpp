/*
 * Checks the trainer's settings from single values up to the file on disk. Values are set and read
 * by name as text, a list of lines is parsed into settings plus the lines refused, and the file
 * functions add a notice text that is empty when there is nothing to report. A refused line does
 * not stop the reading: its setting stays as it was and later lines still count. A symbolic link
 * is turned down for reading and for writing.
 */
#include "zvklog/model/training_settings.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zvk {
namespace {

using testing::TempFolder;

// Each value at its edges and just past them, and values not of its kind.
struct ValueCase {
  const char* name;
  const char* value;
  bool taken;
};
// 4294967295 is the largest unsigned 32-bit value; one more is refused, not wrapped to 0. ON is
// refused where on is taken, so case matters, and an unknown name such as colour fails like a bad
// value.
const ValueCase kValueCases[] = {
    {"activity", "1", true},      {"activity", "9", true},      {"activity", "0", false},
    {"activity", "10", false},    {"activity", "4x", false},    {"activity", "", false},
    {"activity", "-1", false},    {"qrn", "on", true},          {"qsb", "off", true},
    {"qrm", "ON", false},         {"flutter", "yes", false},    {"lids", "on", true},
    {"fill", "on", true},         {"pitch", "300", true},       {"pitch", "1000", true},
    {"pitch", "299", false},      {"bandwidth", "100", true},   {"bandwidth", "2401", false},
    {"minutes", "0", true},       {"minutes", "240", true},     {"minutes", "241", false},
    {"seed", "4294967295", true}, {"seed", "4294967296", false}, {"colour", "on", false},
};

TEST(TrainingSettings, ValuesOutOfRangeOrOfAnotherKindAreRefusedAndChangeNothing) {
  for (const ValueCase& c : kValueCases) {
    TrainingSettings s;
    const bool taken = SetTrainingValue(s, c.name, c.value);
    EXPECT_EQ(taken, c.taken) << c.name << "=" << c.value;
    // A taken value must come back as the very text given, so a row marked true needs the spelling
    // TrainingValue writes.
    if (taken) EXPECT_EQ(TrainingValue(s, c.name), c.value) << c.name;
    else EXPECT_EQ(s, TrainingSettings{}) << c.name << "=" << c.value;
  }
}

TEST(TrainingSettings, TheDefaultsAreThePlainTrainer) {
  const TrainingSettings s;
  EXPECT_FALSE(SimulatesBand(s));
  EXPECT_EQ(ConditionsText(s), "none");
  EXPECT_EQ(s.minutes, 0);
  EXPECT_FALSE(s.fill);
  // The plain trainer's callers, 400 to 699 Hz, fill the passband.
  EXPECT_EQ(s.pitch - s.bandwidth / 2, 400);
  // Together the two edges put pitch at 550 and half the bandwidth at 150.
  EXPECT_EQ(s.pitch + s.bandwidth / 2, 700);
}

TEST(TrainingSettings, LinesWrittenByHandReadWithSpacesCommentsAndRefusals) {
  const TrainingSettingsRead read = ParseTrainingSettings({
      "; written by hand",
      "  activity = 4 ",
      "qrn=on",
      "",
      "qsb=maybe",
      "pitch=700",
      "garbage without equals",
      "minutes=10",
      "# the end",
  });
  EXPECT_EQ(read.settings.activity, 4);
  EXPECT_TRUE(read.settings.qrn);
  EXPECT_FALSE(read.settings.qsb);
  EXPECT_EQ(read.settings.pitch, 700);
  EXPECT_EQ(read.settings.minutes, 10);
  // Refused lines are kept whole and in their order; blank lines and those starting with ; or #
  // are not among them.
  EXPECT_EQ(read.refused, (std::vector<std::string>{"qsb=maybe", "garbage without equals"}));
  EXPECT_EQ(ConditionsText(read.settings), "qrn");
}

TEST(TrainingSettings, WhatIsWrittenReadsBackTheSame) {
  TrainingSettings s;
  s.activity = 7;
  s.qrn = s.qsb = s.qrm = s.flutter = s.lids = s.fill = true;
  s.pitch = 650;
  s.bandwidth = 250;
  s.minutes = 30;
  s.seed = 12345;
  const TrainingSettingsRead read = ParseTrainingSettings(TrainingSettingsLines(s));
  EXPECT_EQ(read.settings, s);
  EXPECT_TRUE(read.refused.empty());
  // fill is on as well but does not count as a band condition, so the text leaves it out.
  EXPECT_EQ(ConditionsText(s), "qrn,qsb,qrm,flutter,lids");
}

TEST(TrainingSettingsFile, MissingEmptyBinaryOrALinkGiveTheDefaults) {
  TempFolder folder;
  const auto file = folder / "ZVK-TRAIN.ini";
  EXPECT_EQ(ReadTrainingSettingsFile(file).settings, TrainingSettings{});
  EXPECT_EQ(ReadTrainingSettingsFile(file).notice, "");

  folder.Write("ZVK-TRAIN.ini", "");
  EXPECT_EQ(ReadTrainingSettingsFile(file).notice, "");

  // The length is given because the text holds a NUL, where a plain C string would end. The
  // literal is split after \x7f because the E of ELF is a hex digit and would join the escape.
  folder.Write("ZVK-TRAIN.ini", std::string("\x7f" "ELF\0\1\2activity=\xff\n", 17));
  const TrainingSettingsFile binary = ReadTrainingSettingsFile(file);
  EXPECT_EQ(binary.settings, TrainingSettings{});
  EXPECT_EQ(binary.notice, "ZVK-TRAIN.ini: 1 line(s) refused");

  std::filesystem::remove(file);
  folder.WriteLines("elsewhere.ini", {"activity=5"});
  std::filesystem::create_symlink(folder / "elsewhere.ini", file);
  // The notice tells a refused link from a missing file, which also gives the defaults but without
  // a notice.
  const TrainingSettingsFile linked = ReadTrainingSettingsFile(file);
  EXPECT_EQ(linked.settings, TrainingSettings{});
  EXPECT_EQ(linked.notice, "ZVK-TRAIN.ini is not a plain file: trainer defaults used");
}

TEST(TrainingSettingsFile, IsWrittenDurablyButNeverThroughALink) {
  TempFolder folder;
  const auto file = folder / "ZVK-TRAIN.ini";
  TrainingSettings s;
  s.activity = 3;
  EXPECT_EQ(WriteTrainingSettingsFile(file, s), "");
  EXPECT_EQ(ReadTrainingSettingsFile(file).settings, s);
  EXPECT_EQ(folder.ReadLines("ZVK-TRAIN.ini").front(), "activity=3");

  std::filesystem::remove(file);
  folder.WriteLines("target.ini", {"kept"});
  std::filesystem::create_symlink(folder / "target.ini", file);
  EXPECT_EQ(WriteTrainingSettingsFile(file, s), "ZVK-TRAIN.ini is not a plain file: settings not saved");
  EXPECT_EQ(folder.ReadLines("target.ini"), (std::vector<std::string>{"kept"}));
  // The link itself must survive too: writing a new file and renaming it over the path would spare
  // the target but replace the link.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace zvk
