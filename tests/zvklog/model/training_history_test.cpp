/*
 * Takes training runs through their one-line text form and through a history file, checking both
 * directions. The fixed line and the hand-built run hold the same values, so the writer and the
 * parser are each held to a constant and not only to each other. The file cases work in a
 * temporary folder, appending runs and reading them back.
 */
#include "zvklog/model/training_history.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace zvk {
namespace {

using testing::TempFolder;

const char* const kLine =
    "2026-12-31 17:40 minutes=10 qsos=42 claimed=126 verified=117 busts=3 best10=9 activity=4 "
    "conditions=qrn,qsb,qrm,flutter,lids seed=12345";

// Must agree with kLine value by value: a change to one has to be made in the other too.
TrainingRun SampleRun() {
  TrainingRun run;
  run.year = 2026, run.month = 12, run.day = 31, run.hour = 17, run.minute = 40;
  run.minutes = 10, run.qsos = 42, run.claimed = 126, run.verified = 117, run.busts = 3, run.best10 = 9;
  run.activity = 4, run.conditions = "qrn,qsb,qrm,flutter,lids", run.seed = 12345;
  return run;
}

TEST(TrainingHistory, TheLineHasItsFixedFormAndReadsBack) {
  EXPECT_EQ(TrainingRunLine(SampleRun()), kLine);
  EXPECT_EQ(ParseTrainingRunLine(kLine), SampleRun());
}

TEST(TrainingHistory, FieldsInAnyOrderAndUnknownKeysAreRead) {
  const auto run = ParseTrainingRunLine(
      "2026-12-31 17:40 seed=12345 conditions=qrn,qsb,qrm,flutter,lids operator=me activity=4 best10=9 "
      "busts=3 verified=117 claimed=126 qsos=42 minutes=10");
  EXPECT_EQ(run, SampleRun());
}

TEST(TrainingHistory, MalformedLinesDoNotRead) {
  // Numbers must be digits to the end, so 1x and -3 are both refused. Month 13 and hour 24 are
  // each one past the last valid value.
  for (const char* line : {"", "2026-12-31", "2026-13-31 17:40 qsos=1", "2026-12-31 24:00 qsos=1",
                           "31.12.2026 17:40 qsos=1", "2026-12-31 17:40 qsos=many", "2026-12-31 17:40 qsos",
                           "2026-12-31 17:40 =3", "2026-12-31 17:40 conditions=QRN;rm", "2026-12-31 17:40 qsos=1x",
                           "2026-12-31 17:40 qsos=-3"}) {
    EXPECT_EQ(ParseTrainingRunLine(line), std::nullopt) << line;
  }
}

TEST(TrainingHistory, AppendedLinesReadBackSkippingWhatDoesNotRead) {
  TempFolder folder;
  const auto file = folder / "W1AW.TRN";
  EXPECT_TRUE(ReadTrainingHistory(file).empty());
  EXPECT_EQ(AppendTrainingRun(file, SampleRun()), "");
  std::filesystem::resize_file(file, std::filesystem::file_size(file));
  // The unreadable lines go between two good ones, so the reader has to carry on past them to find
  // the second run.
  folder.Write("W1AW.TRN", folder.Read("W1AW.TRN") + "not a run\r\n\x01\x02\r\n");
  TrainingRun second = SampleRun();
  second.qsos = 50;
  EXPECT_EQ(AppendTrainingRun(file, second), "");
  const auto runs = ReadTrainingHistory(file);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], SampleRun());
  EXPECT_EQ(runs[1].qsos, 50);
}

TEST(TrainingHistory, ALinkIsNeitherReadNorWritten) {
  TempFolder folder;
  folder.WriteLines("other.txt", {kLine});
  const auto file = folder / "W1AW.TRN";
  std::filesystem::create_symlink(folder / "other.txt", file);
  // The target holds a readable line, so an empty result means the link was refused, not that its
  // content failed to parse.
  EXPECT_TRUE(ReadTrainingHistory(file).empty());
  EXPECT_EQ(AppendTrainingRun(file, SampleRun()), "W1AW.TRN is not a plain file: the run is not recorded");
  EXPECT_EQ(folder.ReadLines("other.txt").size(), 1u);
}

}  // namespace
}  // namespace zvk
