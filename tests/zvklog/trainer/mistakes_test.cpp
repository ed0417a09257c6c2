// The mistakes list: a line for each wrongly copied call and exchange of a
// QSO logged in TRAINING, compared with what the station really sent.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/startup/startup.h"
#include "zvklog/trainer/trainer.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::SetStation;
using testing::StartTraining;

// The list as OpenMistakesList leaves it, with CRLF line ends. The tests compare the whole file,
// so any change to its layout has to be made here too.
const std::string kHeader =
    "Contest: ZVK CONTEST\r\n"
    "         Q1OWN mistakes list\r\n"
    "\r\n"
    "BAND MODE UT STATION     SENT     RCVD       Mistakes:\r\n"
    "\r\n";

// One logged QSO and the exact text it adds after the header: nothing, one line or two.
struct MistakeCase {
  const char* name;
  const char* call;      // as logged
  const char* exchange;  // as typed
  const char* station;   // the station's call; "" when it has left
  std::string appended;
};

class Mistakes : public ::testing::TestWithParam<MistakeCase> {};

// Station Q2XYZ, member 105 (sent with its zero cut: "ZVK-1T5"), worked on
// 3.5 MHz CW at 23:07 with serial 042.
TEST_P(Mistakes, AreAppendedByteForByte) {
  const MistakeCase& c = GetParam();
  Harness h;
  auto result = h.Run([&](RunState& st) {
    // These settings show up in the expected lines: band 2 is printed as 3.5, and the serial as
    // 042.
    StartTraining(st, [](RunState& s) {
      s.settings.Band = 2;
      s.settings.SentNumber = "042";
    });
    // Must come before StoreQso: storing a QSO does not create the list, as the last test shows.
    OpenMistakesList(st);
    SetStation(st, "Q2XYZ", "ZVK-105");
    // Differs from the true exchange ZVK-105, so the rows reveal which of the two the copy is
    // compared with.
    st.operating.Qso.Simulated.SentExchange = "ZVK-1T5";
    // Replaces the call given by SetStation. When it is empty no line is written, even with both
    // the call and the exchange wrong.
    st.operating.Qso.Simulated.StationCall = c.station;
    // Fixed by hand so that the time column reads 23:07 in every row.
    st.datetime.QsoHour = "23";
    st.datetime.QsoMinute = "07";
    st.entry.CallField = c.call;
    st.entry.ExchangeField = c.exchange;
    StoreQso(st);
  });
  ASSERT_FALSE(result.io_error);
  EXPECT_EQ(h.folder.Read("Q1OWN.ubn"), kHeader + c.appended);
  EXPECT_EQ(h.station().log.Count(), 1u) << "the QSO is logged all the same";
}

// The dash does not count: ZVK105 matches ZVK-105 and adds nothing. A copied cut zero does count,
// since ZVK-1T5 is held against the true ZVK-105. With both wrong, the exchange line comes before
// the call line, and each repeats the QSO as logged.
INSTANTIATE_TEST_SUITE_P(
    Qso, Mistakes,
    ::testing::Values(
        MistakeCase{"all right", "Q2XYZ", "ZVK105", "Q2XYZ", ""},
        MistakeCase{"wrong call", "Q2XYA", "ZVK-105", "Q2XYZ",
                    "3.5 CW 23:07 Q2XYA       042      ZVK-105    Station: Q2XYZ      \r\n"},
        MistakeCase{"wrong exchange", "Q2XYZ", "ZVK-15", "Q2XYZ",
                    "3.5 CW 23:07 Q2XYZ       042      ZVK-15     Q2XYZ sent ZVK-105 \r\n"},
        MistakeCase{"cut zero copied as T", "Q2XYZ", "ZVK-1T5", "Q2XYZ",
                    "3.5 CW 23:07 Q2XYZ       042      ZVK-1T5    Q2XYZ sent ZVK-105 \r\n"},
        MistakeCase{"both", "Q2XY", "105", "Q2XYZ",
                    "3.5 CW 23:07 Q2XY        042      105        Q2XYZ sent ZVK-105 \r\n"
                    "3.5 CW 23:07 Q2XY        042      105        Station: Q2XYZ      \r\n"},
        MistakeCase{"station has left", "Q2XY", "105", "", ""}),
    testing::ByCaseName());

TEST(Mistakes, NoneOutsideTraining) {
  Harness h;
  h.Run([&](RunState& st) {
    StartTraining(st);
    OpenMistakesList(st);
    // Switched only after the list is open, so the mode alone keeps these two wrong fields out of
    // it.
    st.settings.Mode = LoggingMode::Operating;
    SetStation(st, "Q2XYZ", "ZVK-105");
    st.entry.CallField = "Q2XYA";
    st.entry.ExchangeField = "1";
    StoreQso(st);
  });
  // Exactly the header: the list exists but gained no line.
  EXPECT_EQ(h.folder.Read("Q1OWN.ubn"), kHeader);
}

// A list that cannot be appended to loses the line, silently; the QSO is
// stored.
TEST(Mistakes, ALineThatCannotBeAppendedIsDropped) {
  // Two ways for the append to fail: no list at all, since OpenMistakesList is not called, or a
  // directory standing under the list's name, which cannot be opened as a file.
  for (const bool folder_there : {false, true}) {
    Harness h;
    if (folder_there) std::filesystem::create_directory(h.folder / "Q1OWN.ubn");
    auto result = h.Run([&](RunState& st) {
      StartTraining(st);
      SetStation(st, "Q2XYZ", "ZVK-105");
      st.entry.CallField = "Q2XYA";
      st.entry.ExchangeField = "1";
      StoreQso(st);
    });
    EXPECT_FALSE(result.io_error) << folder_there;
    EXPECT_EQ(h.station().log.Count(), 1u);
    // Neither case changes the folder: the missing list stays missing and the directory stays in
    // place.
    EXPECT_EQ(h.folder.Exists("Q1OWN.ubn"), folder_there) << "a missing list is not created";
    // The log file holds the call as typed, Q2XYA, not the station's Q2XYZ.
    EXPECT_NE(h.folder.Read("Q1OWN.LOG").find("Q2XYA"), std::string::npos);
  }
}

}  // namespace
}  // namespace zvk
