/*
 * Checks how the settings file ZVK-TEST.ini is read into ContestSettings and written back. The
 * parsing rules are tested without a disk, by passing lines to ApplyConfigLines and comparing
 * ConfigLines with expected text; LoadConfig and SaveConfig are then run in a Harness folder for
 * the file handling. Describe turns the settings into one string, so a single comparison covers
 * many fields. Reading is lenient, with refused values falling back and a missing file being no
 * error, whereas a failed save ends the run with an I/O error.
 */
#include "zvklog/model/config.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "support/harness.h"

namespace zvk {
namespace {

using testing::Harness;

// The settings the file carries, in one line for readable failures.
std::string Describe(const ContestSettings& s) {
  // The last word matters as much as the number: a calibration of 100 read from the file and the
  // default of 100 look alike except for "from-file" or "measured".
  return "call=" + s.OwnCall + " band=" + std::to_string(s.Band) +
         " op=" + std::to_string(s.OperatingMode) +
         " log=" + std::to_string(static_cast<int>(s.Mode)) +
         " port=" + std::to_string(s.KeyingPortChoice) + " cat=" + std::to_string(s.CategoryIndex) +
         " cut=" + std::string{s.CutZero, s.CutOne, s.CutNine} +
         " speed=" + std::to_string(s.SpeedStep) + " trainer=" + std::to_string(s.TrainerSpeedStep) +
         " ptt=" + std::to_string(s.PttDelayMs) + " cal=" + std::to_string(s.CalibrationFactor) +
         (s.CalibrationFromFile ? " from-file" : " measured");
}

// A string literal with its NUL bytes.
template <std::size_t N>
std::string Bytes(const char (&bytes)[N]) {
  // N includes the terminating NUL of the literal, hence N - 1. Building the string from a plain
  // pointer would stop at the first NUL inside the data.
  return std::string(bytes, N - 1);
}

// The trainer speed is 14 here, but it becomes 19 as soon as a fourth line is read, because that
// line sets it to the speed plus 5.
const std::string kDefaults =
    "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured";

// One file content with the settings and the count it must produce. The count covers accepted
// values but not all of them: the band is left out, so a second line of "3" sets band 3 and still
// counts 0.
struct LoadCase {
  const char* what;
  std::string file;
  std::string settings;
  int counted;
};

TEST(LoadConfig, TakesEachAcceptableValue) {
  const LoadCase cases[] = {
      {"empty file", "", kDefaults, 0},
      {"the default lines", "Q1OWN\r\n41111\r\n001\r\nT1914025100\r\n",
       "call=Q1OWN band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file",
       4},
      {"LF alone ends a line too", "Q1OWN\n62325\n001\nOAN05999200\n",
       "call=Q1OWN band=6 op=2 log=3 port=2 cat=5 cut=OAN speed=5 trainer=10 ptt=999 cal=200 from-file",
       4},
      {"no line end on the last line", "Q1OWN\r\n41111\r\n001\r\nT1914025100",
       "call=Q1OWN band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file",
       4},
      // Line 1
      {"two-character call ignored", "Q1\r\n", kDefaults, 0},
      {"one-character call ignored", "Q\r\n", kDefaults, 0},
      {"three characters are a call", "Q1A\r\n",
       "call=Q1A band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 1},
      {"long call cut to 11", "Q1OWN/QRP/MM/ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n",
       "call=Q1OWN/QRP/M band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured",
       1},
      {"an overlong line does not spill into the next",
       std::string(100, 'Q') + "\r\n62311\r\n",
       "call=QQQQQQQQQQQ band=6 op=2 log=3 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured",
       4},
      // Line 2
      {"WRITELOG", "Q1OWN\r\n41211\r\n",
       "call=Q1OWN band=4 op=1 log=2 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 4},
      {"blank after four digits keeps the category", "Q1OWN\r\n6231 \r\n",
       "call=Q1OWN band=6 op=2 log=3 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 3},
      {"two-digit category beyond the dialog's list", "Q1OWN\r\n411112\r\n",
       "call=Q1OWN band=4 op=1 log=1 port=1 cat=12 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 4},
      {"category 15 is the largest", "\r\n411115\r\n",
       "call= band=4 op=1 log=1 port=1 cat=15 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 3},
      {"category 16 refused", "\r\n411116\r\n", kDefaults, 2},
      {"category 0 refused", "\r\n41110\r\n", kDefaults, 2},
      {"a blank before the category's digit is no number", "\r\n4111 5\r\n", kDefaults, 2},
      {"logging mode 0 refused", "\r\n4101\r\n", kDefaults, 1},
      {"every digit out of range", "\r\n7348\r\n", kDefaults, 0},
      {"short line 2: missing characters are blanks", "\r\n3\r\n",
       "call= band=3 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 0},
      {"garbled line 2", "\r\nX+-?#ZZ\r\n", kDefaults, 0},
      {"a sign alone is no number, a signed category is", "\r\n+-+-+2\r\n",
       "call= band=4 op=1 log=1 port=1 cat=2 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 1},
      // Line 3
      {"the sent number is never read", "Q1OWN\r\n41111\r\nZVK-0123\r\n",
       "call=Q1OWN band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 4},
      // Line 4
      {"blank calibration field", "\r\n\r\n\r\nO1N08000\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=O1N speed=8 trainer=13 ptt=0 cal=100 measured", 0},
      {"speed 00 becomes 14", "\r\n\r\n\r\nT1900025100\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file", 0},
      {"speed 30 becomes 14", "\r\n\r\n\r\nT1930025100\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file", 0},
      {"trainer speed capped at 25", "\r\n\r\n\r\nT1922025100\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=22 trainer=25 ptt=25 cal=100 from-file", 0},
      {"slowest speed", "\r\n\r\n\r\nT1925025100\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=25 trainer=25 ptt=25 cal=100 from-file", 0},
      {"calibration 250 taken", "\r\n\r\n\r\nT1914025250\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=250 from-file", 0},
      {"calibration 251 refused", "\r\n\r\n\r\nT1914025251\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 measured", 0},
      {"calibration 000 refused", "\r\n\r\n\r\nT1914025000\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 measured", 0},
      {"cut characters outside their sets", "\r\n\r\n\r\nA0Xxx\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=0 cal=100 measured", 0},
      {"lower-case cut characters refused", "\r\n\r\n\r\nta9\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=0 cal=100 measured", 0},
      {"empty line 4: speed 14, PTT 0", "\r\n\r\n\r\n\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=0 cal=100 measured", 0},
      {"a negative PTT delay keeps the delay", "\r\n\r\n\r\nT1914-01100\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file", 0},
      {"a negative speed becomes 14", "\r\n\r\n\r\nT19-5025+99\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=99 from-file", 0},
      {"no line 4: the trainer speed stays", "Q1OWN\r\n41111\r\n001\r\n",
       "call=Q1OWN band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 4},
      {"lines after the fourth ignored", "\r\n\r\n\r\nT1914025100\r\nQ1OWN\r\n62311\r\n",
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=25 cal=100 from-file", 0},
      // Binary bytes
      {"binary bytes in the numbers", Bytes("\r\n\x00\xff\x01\x02\x03\r\n\r\n\x00\xff\x80\x01\x02"),
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=19 ptt=0 cal=100 measured", 0},
      {"NUL inside the digits", Bytes("\r\n41\x00" "11\r\n"),
       "call= band=4 op=1 log=1 port=1 cat=1 cut=T19 speed=14 trainer=14 ptt=25 cal=100 measured", 2},
  };
  for (const auto& c : cases) {
    // Fresh settings for each row, since a refused value may leave the old one standing and would
    // otherwise show the result of the row before.
    ContestSettings settings;
    int counted = ApplyConfigLines(SplitTextLines(c.file, kConfigLineMax), settings);
    EXPECT_EQ(Describe(settings), c.settings) << c.what;
    EXPECT_EQ(counted, c.counted) << c.what;
  }
}

// The station's files are named after the call: a stored call is taken only
// as the Station dialog would have taken it, and anything else is no call.
TEST(LoadConfig, TakesOnlyACallTheStationDialogWouldTake) {
  // Outer blanks are removed and letters raised to upper case before the call is judged, so
  // "q1own/p" passes. It is judged after the cut to 11 characters: "Q1OWNABCDEFGH" has 13 and
  // loses its last two. Blanks or control characters inside, and slashes at either end or doubled,
  // make it no call.
  struct Case {
    std::string line;
    const char* call;  // empty: counted as missing
  } cases[] = {
      {"Q1OWN", "Q1OWN"},
      {"Q1OWN ", "Q1OWN"},
      {"  Q1OWN   ", "Q1OWN"},
      {"q1own/p", "Q1OWN/P"},
      {"PA/DL1ABC/P", "PA/DL1ABC/P"},
      {"Q1OWNABCDEFGH", "Q1OWNABCDEF"},
      {" Q1 ", ""},
      {"Q1O WN", ""},
      {"Q1OWN\t", ""},
      {"\tQ1OWN", ""},
      {Bytes("Q1\x00OWN"), ""},
      {std::string(20, '\0'), ""},
      {Bytes("\x01\xff\x00Q1\x1b[2J"), ""},
      {"Q1OWN\r", ""},
      {"/Q1OWN", ""},
      {"Q1OWN/", ""},
      {"Q1//OWN", ""},
      {"../Q1OWN", ""},
      {"Q1.OWN", ""},
      {"Q1-OWN", ""},
      {"PA/DL1ABCD/P", ""},  // cut to 11, it ends in "/"
  };
  for (const auto& c : cases) {
    ContestSettings settings;
    // The line goes in directly, without SplitTextLines, so that a carriage return at its end
    // reaches the check itself. As there is no second line, the count can only come from the call.
    int counted = ApplyConfigLines({c.line}, settings);
    // PrintToString escapes NUL and control bytes, which keeps a failure message readable.
    EXPECT_EQ(settings.OwnCall, c.call) << ::testing::PrintToString(c.line);
    EXPECT_EQ(counted, *c.call ? 1 : 0) << ::testing::PrintToString(c.line);
  }
}

TEST(LoadConfig, ReadsTheStationFolderAndAddsToTheCount) {
  Harness h;
  h.folder.Write("ZVK-TEST.ini", "Q1OWN\r\n21211\r\n001\r\nO1N08000\r\n");
  auto result = h.Run([](RunState& st) {
    // A count of 2 from before must survive: the file adds its 4, which makes 6. Starting from 0
    // would not tell adding from overwriting.
    st.startup.LoadedValueCount = 2;
    LoadConfig(st);
  });
  EXPECT_FALSE(result.io_error);
  EXPECT_EQ(Describe(h.station().settings),
            "call=Q1OWN band=2 op=1 log=2 port=1 cat=1 cut=O1N speed=8 trainer=13 ptt=0 cal=100 measured");
  EXPECT_EQ(h.station().startup.LoadedValueCount, 6);
}

// Starting without a usable file is a normal case, so no I/O error may be raised and nothing may
// be counted.
TEST(LoadConfig, MissingOrUnreadableFileKeepsTheDefaults) {
  struct Case {
    const char* what;
    // Called after the Harness has made its folder and before the run, so the obstacle is in place
    // when LoadConfig looks for the file.
    std::function<void(const testing::TempFolder&)> prepare;
  } cases[] = {
      {"no file", [](const testing::TempFolder&) {}},
      {"a folder of that name",
       [](const testing::TempFolder& f) { std::filesystem::create_directory(f / "ZVK-TEST.ini"); }},
      // Not waited on for a writer.
      {"a FIFO of that name", [](const testing::TempFolder& f) { ::mkfifo((f / "ZVK-TEST.ini").c_str(), 0644); }},
  };
  for (const auto& c : cases) {
    Harness h;
    c.prepare(h.folder);
    auto result = h.Run([](RunState& st) { LoadConfig(st); });
    EXPECT_FALSE(result.io_error) << c.what;
    EXPECT_EQ(Describe(h.station().settings), kDefaults) << c.what;
    EXPECT_EQ(h.station().startup.LoadedValueCount, 0) << c.what;
  }
}

// A read-only file keeps its mode (nothing is ever made writable) and is
// still replaced on saving, by a new file renamed over it.
TEST(LoadConfig, ReadsAReadOnlyFileAndSavingReplacesIt) {
  // Replacing by rename needs write permission on the folder, not on the old file, which is why
  // mode 0444 does not stop the save.
  Harness h;
  h.folder.Write("ZVK-TEST.ini", "Q1OWN\r\n");
  ::chmod((h.folder / "ZVK-TEST.ini").c_str(), 0444);
  mode_t mode_after_reading = 0;
  auto result = h.Run([&](RunState& st) {
    LoadConfig(st);
    struct stat info {};
    ::stat((h.folder / "ZVK-TEST.ini").c_str(), &info);
    // Taken between loading and saving, because the save puts a new file in place of the old one.
    // The mask 0777 drops the file type bits that st_mode also carries.
    mode_after_reading = info.st_mode & 0777;
    SaveConfig(st);
  });
  EXPECT_FALSE(result.io_error);
  EXPECT_EQ(mode_after_reading, 0444u);
  EXPECT_EQ(h.folder.ReadLines("ZVK-TEST.ini").at(0), "Q1OWN");
}

// Numbers are padded with zeros to their full width, so a delay of 5 is written as "005" and the
// columns after it stay where the reader expects them. The category comes last on its line and can
// therefore take one digit or two.
TEST(SaveConfig, WritesTheFourLines) {
  struct Case {
    const char* what;
    std::function<void(ContestSettings&)> change;
    std::vector<std::string> lines;
  } cases[] = {
      {"defaults", [](ContestSettings&) {}, {"", "41111", "", "T1914025100"}},
      {"a member on 28 MHz SSB in TRAINING on LPT2",
       [](ContestSettings& s) {
         s.OwnCall = "Q1OWN/P";
         s.Band = 6;
         s.OperatingMode = kSsb;
         s.Mode = LoggingMode::Training;
         s.KeyingPortChoice = 6;
         s.CategoryIndex = 7;
         s.SentNumber = "ZVK-0123";
         s.CutZero = 'O';
         s.CutOne = 'A';
         s.CutNine = 'N';
         s.SpeedStep = 8;
         s.PttDelayMs = 5;
         s.CalibrationFactor = 99;
       },
       {"Q1OWN/P", "62367", "ZVK-0123", "OAN08005099"}},
      {"a two-digit category", [](ContestSettings& s) { s.CategoryIndex = 12; },
       {"", "411112", "", "T1914025100"}},
      {"numbers too wide for their columns are written as refused values",
       [](ContestSettings& s) {
         // Each number is capped at the largest its columns can hold: 100 becomes 99, 1500 and
         // 3600 become 999. Written in full, the first would push the delay and the calibration
         // out of their columns.
         s.SpeedStep = 100;
         s.PttDelayMs = 1500;
         s.CalibrationFactor = 3600;
       },
       {"", "41111", "", "T1999999999"}},
  };
  for (const auto& c : cases) {
    ContestSettings settings;
    c.change(settings);
    EXPECT_EQ(ConfigLines(settings), c.lines) << c.what;
  }
}

TEST(SaveConfig, ReplacesTheFileWithCrLfLinesThatReadBack) {
  Harness h;
  // The old content is longer than the new, so a file overwritten without being cut short would
  // keep a tail and fail the exact comparison.
  h.folder.Write("ZVK-TEST.ini", "OLD CONTENT THAT IS LONGER THAN THE NEW ONE\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  ::chmod((h.folder / "ZVK-TEST.ini").c_str(), 0444);
  ContestSettings saved;
  auto result = h.Run([&](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    st.settings.Band = 2;
    st.settings.CategoryIndex = 12;
    st.settings.SentNumber = "ZVK-0123";
    st.settings.SpeedStep = 8;
    st.settings.CalibrationFactor = 250;
    // Copied out before saving, to compare with what a later load brings back.
    saved = st.settings;
    SaveConfig(st);
  });
  ASSERT_FALSE(result.io_error) << result.io_error->Report();
  EXPECT_EQ(h.folder.Read("ZVK-TEST.ini"), "Q1OWN\r\n211112\r\nZVK-0123\r\nT1908025250\r\n");
  // The list of names also shows that no temporary file is left beside the finished one.
  EXPECT_EQ(h.folder.FileNames(), std::vector<std::string>{"ZVK-TEST.ini"});

  h.Run([](RunState& st) { LoadConfig(st); });
  // Two fields do not come back as they were saved. The trainer speed is not stored but derived on
  // loading, 8 + 5 = 13, and the calibration is now marked as read from the file.
  saved.TrainerSpeedStep = 13;
  saved.CalibrationFromFile = true;
  EXPECT_EQ(Describe(h.station().settings), Describe(saved));
}

// The report names the step that failed. With a bad station folder the new file cannot even be
// created; with a folder under the final name it is created and the rename fails.
TEST(SaveConfig, AFailureIsAFatalIoErrorNamingTheFile) {
  struct Case {
    const char* what;
    // Sets up the obstacle and returns the path to use as the station folder.
    std::function<std::filesystem::path(const testing::TempFolder&)> folder;
    int error;
    std::string report;
  } cases[] = {
      {"the station folder is a file",
       [](const testing::TempFolder& f) {
         f.Write("station", "not a folder");
         return f / "station";
       },
       ENOTDIR, "cannot create ZVK-TEST.ini: Not a directory"},
      {"the station folder is missing", [](const testing::TempFolder& f) { return f / "gone"; }, ENOENT,
       "cannot create ZVK-TEST.ini: No such file or directory"},
      {"a folder stands where the file belongs",
       [](const testing::TempFolder& f) {
         std::filesystem::create_directory(f / "ZVK-TEST.ini");
         return f.path();
       },
       EISDIR, "cannot rename ZVK-TEST.ini: Is a directory"},
  };
  for (const auto& c : cases) {
    Harness h;
    // Replaces the station folder before the run, so SaveConfig works on the path the row has
    // prepared.
    h.fake.platform.folder = c.folder(h.folder);
    auto result = h.Run([](RunState& st) { SaveConfig(st); });
    // ASSERT and not EXPECT, because the lines below dereference io_error.
    ASSERT_TRUE(result.io_error) << c.what;
    EXPECT_FALSE(result.ended) << c.what;
    EXPECT_EQ(result.io_error->error, c.error) << c.what;
    EXPECT_EQ(result.io_error->Report(), c.report) << c.what;
    // A failed save must clean up after itself. This matters most in the rename row, where the
    // temporary file had already been written.
    EXPECT_FALSE(std::filesystem::exists(h.fake.platform.folder / "ZVK-TEST.ini.zvk-writing")) << c.what;
  }
}

}  // namespace
}  // namespace zvk
