// The trainer settings window worked by keys: what it changes is saved in
// ZVK-TRAIN.ini when it closes; a value out of range is refused with the
// "?" alert and changes nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/model/training_settings.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/trainer/training_settings_window.h"

namespace zvk::testing {
namespace {

// The "?" alerts heard on the speaker: six elements at 540 Hz each (two
// in a row sound without a pause between them).
int Alerts(const Harness& h) {
  int elements = 0;
  for (const auto& e : h.fake.speaker.events) elements += e.hertz == 540;
  return elements / 6;
}

TEST(TrainingSettingsWindow, KeysChangeAndSaveTheSettingsAndRefuseValuesOutOfRange) {
  Harness h;
  h.Press(Key::AltG);
  h.Press(Key::Down).Press(Key::Char(' '));                       // qrn on
  for (int i = 0; i < 5; ++i) h.Press(Key::Down);                 // pitch
  h.Press(Key::Right).Press(Key::Right);                          // 570
  h.Type("5000").Press(Key::Enter);                               // out of range
  h.Press(Key::Down).Type("250").Press(Key::Enter);               // bandwidth 250
  h.Press(Key::Down).Press(Key::Left);                            // minutes below 0
  h.Press(Key::Down).Press(Key::Down).Press(Key::Down);           // the stations' speed step
  h.Type("12").Press(Key::Enter);
  h.Press(Key::Esc);
  RunOperating(h, [](RunState& st) { TrainingSettings(st); });
  EXPECT_EQ(Alerts(h), 2) << "5000 Hz and minus five minutes";
  const auto read = ParseTrainingSettings(h.folder.ReadLines("ZVK-TRAIN.ini"));
  EXPECT_TRUE(read.refused.empty());
  zvk::TrainingSettings expected;
  expected.qrn = true;
  expected.pitch = 570;
  expected.bandwidth = 250;
  EXPECT_EQ(read.settings, expected);
  EXPECT_EQ(h.station().settings.TrainerSpeedStep, 12);
  // Back on the operating screen, with the stations' speed.
  EXPECT_EQ(h.station().screen().RowText(1, 32, 48), Field("Stations " + SpeedLabel(12) + " WpM", 17));
}

TEST(TrainingSettingsWindow, RowsShowEverySettingWithItsValue) {
  Harness h;
  h.Run([](RunState& st) {
    st.training.settings.activity = 4;
    st.training.settings.lids = true;
    const auto rows = TrainingSettingsRows(st);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], "Activity (callers)        4");
    EXPECT_EQ(rows[5], "Lids                      on");
    EXPECT_EQ(rows[9], "Seed (0: new each run)    0");
  });
}

}  // namespace
}  // namespace zvk::testing
